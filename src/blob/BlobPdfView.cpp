#include "BlobPdfView.h"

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
    m_document->load(m_buffer);
    if (m_document->status() != QPdfDocument::Status::Error)
        m_view->setDocument(m_document);
}

int BlobPdfView::pageCount() const
{
    return m_view->document() ? m_document->pageCount() : 0;
}
