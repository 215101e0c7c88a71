#include "BlobView.h"

#include "BlobExportView.h"
#include "BlobHexView.h"
#include "BlobImageView.h"
#include "BlobPdfView.h"
#include "widgets/PlaceholderView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString segmentObjectName(BlobViewModel::ViewSelection selection)
{
    switch (selection) {
    case BlobViewModel::ViewSelection::preview:
        return QStringLiteral("blob-segment-preview");
    case BlobViewModel::ViewSelection::hex:
        return QStringLiteral("blob-segment-hex");
    case BlobViewModel::ViewSelection::export_:
        return QStringLiteral("blob-segment-export");
    }
    return {};
}

// The picker draws as one segmented control whose chosen segment carries
// the selection colour, in every style.
const char *pickerStyle = R"(
QPushButton { border: 1px solid palette(mid); border-left-width: 0; padding: 3px 8px;
              background: palette(button); color: palette(button-text); }
QPushButton:checked { background: palette(highlight); color: palette(highlighted-text); }
QPushButton[segment="first"] { border-left-width: 1px; border-top-left-radius: 5px; border-bottom-left-radius: 5px; }
QPushButton[segment="last"] { border-top-right-radius: 5px; border-bottom-right-radius: 5px; }
)";

} // namespace

BlobView::BlobView(QByteArray bytes, std::optional<MimeType> mime, BlobViewModel::ViewSelection selectedView,
                   QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new BlobViewModel(std::move(bytes), std::move(mime), selectedView, this))
    , m_segments(new QButtonGroup(this))
    , m_stack(new QVBoxLayout(this))
{
    setMinimumSize(minimumContentWidth, minimumContentHeight);

    auto *picker = new QWidget;
    picker->setObjectName(QStringLiteral("blob-view-picker"));
    picker->setAccessibleName(tr("View"));
    picker->setFixedWidth(pickerWidth);
    auto *pickerRow = new QHBoxLayout(picker);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    pickerRow->setSpacing(0);
    picker->setStyleSheet(QString::fromLatin1(pickerStyle));
    const QList<BlobViewModel::ViewSelection> segments = m_viewModel->segments();
    for (const BlobViewModel::ViewSelection selection : segments) {
        auto *button = new QPushButton(BlobViewModel::segmentLabel(selection));
        if (selection == segments.first())
            button->setProperty("segment", QStringLiteral("first"));
        else if (selection == segments.last())
            button->setProperty("segment", QStringLiteral("last"));
        button->setObjectName(segmentObjectName(selection));
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_segments->addButton(button, int(selection));
        pickerRow->addWidget(button);
    }
    m_stack->addWidget(picker, 0, Qt::AlignHCenter);

    connect(m_segments, &QButtonGroup::idClicked, this,
            [this](int id) { m_viewModel->setSelectedView(BlobViewModel::ViewSelection(id)); });
    connect(m_viewModel, &BlobViewModel::selectedViewChanged, this, &BlobView::showSelectedView);
    // The viewer decides its first segment as it comes up: a BLOB without a
    // preview opens on its hex dump.
    m_viewModel->appear();
    showSelectedView();
}

QAbstractButton *BlobView::segmentButton(BlobViewModel::ViewSelection selection) const
{
    return m_segments->button(int(selection));
}

QWidget *BlobView::makePreview()
{
    if (m_viewModel->previewFailed())
        return new PlaceholderView(std::nullopt, BlobImageView::unavailableText(), std::nullopt, 0,
                                   PlaceholderView::titleMaxWidth);
    switch (m_viewModel->previewKind()) {
    case BlobViewModel::PreviewKind::image: {
        auto *image = new BlobImageView(m_viewModel->bytes());
        connect(image, &BlobImageView::decodingFailed, m_viewModel, &BlobViewModel::markPreviewFailed);
        return image;
    }
    case BlobViewModel::PreviewKind::pdf: {
        auto *pdf = new BlobPdfView(m_viewModel->bytes());
        connect(pdf, &BlobPdfView::loadingFailed, m_viewModel, &BlobViewModel::markPreviewFailed);
        return pdf;
    }
    case BlobViewModel::PreviewKind::none:
        break;
    }
    return new QWidget;
}

void BlobView::showSelectedView()
{
    const BlobViewModel::ViewSelection selection = m_viewModel->selectedView();
    if (QAbstractButton *button = segmentButton(selection))
        button->setChecked(true);
    QWidget *next = nullptr;
    switch (selection) {
    case BlobViewModel::ViewSelection::preview:
        next = makePreview();
        break;
    case BlobViewModel::ViewSelection::hex:
        next = new BlobHexView(m_viewModel->bytes());
        break;
    case BlobViewModel::ViewSelection::export_:
        next = new BlobExportView(m_viewModel->bytes(), m_viewModel->mime());
        break;
    }
    if (m_content) {
        m_stack->removeWidget(m_content);
        // Deleted later: a failed decoding switches segments from inside a
        // signal of the view being replaced.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    m_stack->addWidget(m_content, 1);
}
