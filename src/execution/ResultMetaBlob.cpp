/*
 * Puts the cell's text above a button and keeps the bytes in a member, which the click handler
 * passes to the viewer opener.
 */
#include "ResultMetaBlob.h"

#include "BlobViewerOpener.h"
#include "ResultCellView.h"
#include "ResultsTexts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int padding = 4;

} // namespace

ResultMetaBlob::ResultMetaBlob(const QString &cellContent, QByteArray bytes, QWidget *parent)
    : QWidget(parent), m_bytes(std::move(bytes)), m_cell(new ResultCellView(cellContent, this)),
      m_open(new QPushButton(ResultsTexts::openBlobViewer, this))
{
    setObjectName(QStringLiteral("inspector-result-meta-blob"));
    m_open->setObjectName(QStringLiteral("inspector-open-blob-viewer-btn"));
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, [this] { BlobViewerOpener::open(m_bytes); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    // The stretch of 1 gives spare height to the text; the button keeps its own height and is
    // centred.
    layout->addWidget(m_cell, 1);
    layout->addWidget(m_open, 0, Qt::AlignHCenter);
}
