/*
 * Keeps its own image and rescales it to the widget's current size on each paint.
 */
#include "ScaledImageView.h"

#include <QPainter>

ScaledImageView::ScaledImageView(QImage image, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ScaledImageView::sizeHint() const
{
    // Width and height are capped separately: a 1000x200 image hints 400x200, because the
    // proportions matter only when painting.
    return m_image.size().boundedTo(QSize(400, 300));
}

void ScaledImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 400x200 image in a 200x200 view becomes 200x100, leaving 50 pixels above and below.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}
