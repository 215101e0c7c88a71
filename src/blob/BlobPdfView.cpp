#include "BlobPdfView.h"

#include "BlobImageView.h"
#include "widgets/PlaceholderView.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

BlobPdfView::BlobPdfView(QByteArray data, QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_buffer(new QBuffer(&m_data, this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView)
{
    setObjectName(QStringLiteral("blob-pdf-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_buffer->open(QIODevice::ReadOnly);
    connect(m_document, &QPdfDocument::statusChanged, this, &BlobPdfView::showStatus);
    m_document->load(m_buffer);
    // Told once the view is in place, as the image preview tells its
    // decoding failure.
    showStatus();
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_announcing = true;
            if (m_unavailable)
                emit loadingFailed();
        },
        Qt::QueuedConnection);
}

// The document reads the bytes through the buffer and reports its closing:
// both go while this view is whole, before its members and its base.
BlobPdfView::~BlobPdfView()
{
    m_view->setDocument(nullptr);
    disconnect(m_document, nullptr, this, nullptr);
    delete m_document;
    delete m_buffer;
}

bool BlobPdfView::isUnavailable() const
{
    return m_unavailable != nullptr;
}

void BlobPdfView::showStatus()
{
    if (m_unavailable)
        return;
    if (m_document->status() != QPdfDocument::Status::Error) {
        if (!m_view->document())
            m_view->setDocument(m_document);
        return;
    }
    // As for an image that cannot be decoded: a word instead of a blank pane.
    m_view->setDocument(nullptr);
    m_view->hide();
    m_unavailable = new PlaceholderView(std::nullopt, BlobImageView::unavailableText(), std::nullopt, 0,
                                        PlaceholderView::titleMaxWidth);
    layout()->addWidget(m_unavailable);
    if (m_announcing)
        emit loadingFailed();
}

int BlobPdfView::pageCount() const
{
    return m_view->document() ? m_document->pageCount() : 0;
}
