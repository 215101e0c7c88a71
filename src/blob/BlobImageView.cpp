/*
 * Decodes the bytes on a worker thread and replaces the spinner with the result. The constructor
 * starts the work; its continuation empties the layout with clear() and then adds either the
 * placeholder or, through showImage(), the image and its caption.
 */
#include "BlobImageView.h"

#include "ScaledImageView.h"
#include "project/ByteCountFormat.h"
#include "project/GuardedFuture.h"
#include "widgets/Divider.h"
#include "widgets/PlaceholderView.h"
#include "widgets/Spinner.h"

#include <QFuture>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

BlobImageView::BlobImageView(QByteArray data, QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_stack(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("blob-image-view"));
    m_stack->addStretch();
    m_stack->addWidget(new Spinner, 0, Qt::AlignCenter);
    m_stack->addStretch();

    // The worker gets a shared copy of the bytes and not `this`, so it does not depend on the
    // view's lifetime. QImage, unlike QPixmap, is meant for use outside the GUI thread.
    GuardedFuture(QtConcurrent::run([data = m_data] {
        QImage image;
        image.loadFromData(data);
        return image;
    })).then(this, [this](const QImage &image) {
        // Reset before decodingFailed() is emitted, so a receiver already sees isDecoding() as
        // false.
        m_decoding = false;
        clear();
        if (image.isNull()) {
            m_stack->addWidget(new PlaceholderView(std::nullopt, unavailableText(), std::nullopt, 0,
                                                   PlaceholderView::titleMaxWidth));
            emit decodingFailed();
            return;
        }
        showImage(image);
    });
}

QString BlobImageView::caption() const
{
    return m_caption ? m_caption->text() : QString();
}

QString BlobImageView::unavailableText()
{
    return tr("Preview not available");
}

QString BlobImageView::captionText(QSize pixels, qint64 byteCount)
{
    return tr("%1x%2px - Size: %3").arg(pixels.width()).arg(pixels.height()).arg(formatFileByteCount(byteCount));
}

void BlobImageView::clear()
{
    // Deleting a layout item does not delete its widget, so both are deleted; for a stretch
    // widget() is null and the first delete does nothing. m_caption is not reset here, which holds
    // as long as clear() runs before showImage().
    while (QLayoutItem *item = m_stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void BlobImageView::showImage(const QImage &image)
{
    m_stack->addWidget(new ScaledImageView(image), 1);
    m_stack->addWidget(divider());
    // The size given is that of the stored BLOB, not of the decoded pixels.
    m_caption = new QLabel(captionText(image.size(), m_data.size()));
    m_caption->setObjectName(QStringLiteral("blob-image-caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_caption);
}
