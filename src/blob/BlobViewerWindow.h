#pragma once

#include "MimeType.h"

#include <QWidget>

#include <optional>

class BlobView;

// The top-level window "Blob Viewer" around one BLOB's view. It opens at
// 700 x 500 or at the size last saved under "window.blob.view", centred.
// Closing it saves its frame and deletes it from the event loop, so the
// bytes it holds go with it; any still open save their frame and are
// deleted when the application quits. GUI thread.
class BlobViewerWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto frameAutosaveName = "window.blob.view";
    static constexpr int defaultWidth = 700;
    static constexpr int defaultHeight = 500;

    BlobViewerWindow(QByteArray bytes, std::optional<MimeType> mime);

    [[nodiscard]] static QString title();
    [[nodiscard]] BlobView *blobView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void saveFrame() const;
    void restoreFrame();

    BlobView *m_view;
};
