#pragma once

#include "MimeType.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The state of one BLOB viewer: the bytes, what they were detected as, the
// segments that fit them and the one shown. A BLOB is previewable when its
// MIME type begins with "image/" or it is a PDF; an image that fails to
// decode is remembered, so its preview is not tried again. GUI thread.
class BlobViewModel : public QObject
{
    Q_OBJECT

public:
    enum class ViewSelection { preview, hex, export_ };
    enum class PreviewKind { none, image, pdf };

    BlobViewModel(QByteArray bytes, std::optional<MimeType> mime, ViewSelection initial = ViewSelection::preview,
                  QObject *parent = nullptr);

    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }
    [[nodiscard]] const std::optional<MimeType> &mime() const { return m_mime; }
    [[nodiscard]] PreviewKind previewKind() const;
    [[nodiscard]] bool isPreviewable() const { return previewKind() != PreviewKind::none; }
    // "Preview" (only when previewable), "Hex", "Export", in this order.
    [[nodiscard]] QList<ViewSelection> segments() const;
    [[nodiscard]] static QString segmentLabel(ViewSelection selection);

    [[nodiscard]] ViewSelection selectedView() const { return m_selectedView; }
    void setSelectedView(ViewSelection selection);

    // The viewer came on screen: a BLOB without a preview opens on its hex dump.
    void appear();

    [[nodiscard]] bool previewFailed() const { return m_previewFailed; }
    // The image could not be decoded: the preview says so from now on and the
    // viewer turns to the hex dump.
    void markPreviewFailed();

signals:
    void selectedViewChanged(BlobViewModel::ViewSelection selection);

private:
    QByteArray m_bytes;
    std::optional<MimeType> m_mime;
    ViewSelection m_selectedView;
    bool m_previewFailed = false;
};
