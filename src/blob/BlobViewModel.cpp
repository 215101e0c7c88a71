#include "BlobViewModel.h"

#include <QCoreApplication>

BlobViewModel::BlobViewModel(QByteArray bytes, std::optional<MimeType> mime, ViewSelection initial, QObject *parent)
    : QObject(parent)
    , m_bytes(std::move(bytes))
    , m_mime(std::move(mime))
    , m_selectedView(initial)
{
}

BlobViewModel::PreviewKind BlobViewModel::previewKind() const
{
    if (!m_mime)
        return PreviewKind::none;
    if (m_mime->mime.startsWith(QLatin1String("image/")))
        return PreviewKind::image;
    if (m_mime->type == FileType::pdf)
        return PreviewKind::pdf;
    return PreviewKind::none;
}

QList<BlobViewModel::ViewSelection> BlobViewModel::segments() const
{
    QList<ViewSelection> segments;
    if (isPreviewable())
        segments.append(ViewSelection::preview);
    segments.append(ViewSelection::hex);
    segments.append(ViewSelection::export_);
    return segments;
}

QString BlobViewModel::segmentLabel(ViewSelection selection)
{
    switch (selection) {
    case ViewSelection::preview:
        return QCoreApplication::translate("BlobView", "Preview");
    case ViewSelection::hex:
        return QCoreApplication::translate("BlobView", "Hex");
    case ViewSelection::export_:
        return QCoreApplication::translate("BlobView", "Export");
    }
    return {};
}

void BlobViewModel::setSelectedView(ViewSelection selection)
{
    if (selection == m_selectedView)
        return;
    m_selectedView = selection;
    emit selectedViewChanged(selection);
}

void BlobViewModel::appear()
{
    if (!isPreviewable())
        setSelectedView(ViewSelection::hex);
}

void BlobViewModel::markPreviewFailed()
{
    m_previewFailed = true;
    if (m_selectedView == ViewSelection::preview)
        setSelectedView(ViewSelection::hex);
}
