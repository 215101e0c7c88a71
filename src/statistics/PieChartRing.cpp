/*
 * Draws slices as wedges of a circle and cuts them to a ring by clipping. The setters only store
 * their data and ask for a repaint; paintEvent() picks the largest centred square and leaves the
 * drawing to the static paintRing(), which reads no widget state and can draw to another painter
 * too.
 */
#include "PieChartRing.h"

#include "PieChartColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

PieChartRing::PieChartRing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pie-chart-ring"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without this flag a layout does not ask for heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PieChartRing::setSlices(QList<SliceData> slices, double total)
{
    m_slices = std::move(slices);
    m_total = total;
    update();
}

void PieChartRing::setHighlighted(const std::optional<QUuid> &id)
{
    m_highlighted = id;
    update();
}

void PieChartRing::paintRing(QPainter &painter, const QSizeF &size, const QList<SliceData> &slices, double total,
                             const std::optional<QUuid> &highlighted)
{
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QRectF(0, 0, w, h));
    // Half the size, so under the odd-even rule the area inside both ellipses falls out as the
    // hole. The clip is set before the translation, while coordinates still start at the top left
    // corner.
    ring.addEllipse(QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5));
    painter.setClipPath(ring);
    // Angle 0 at twelve o'clock; growing angles run clockwise on screen.
    painter.translate(w * 0.5, h * 0.5);
    painter.rotate(-90);
    const double radius = std::min(w, h) * 0.48;
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    painter.setPen(Qt::NoPen);
    double start = 0;
    for (const SliceData &slice : slices) {
        // A value of 30 in a total of 120 sweeps 90 degrees; a zero total gives empty wedges.
        const double sweep = total != 0 ? slice.val / total * 360.0 : 0.0;
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        // arcTo counts angles the other way round (y up).
        wedge.arcTo(circle, -start, -sweep);
        wedge.closeSubpath();
        painter.setBrush(highlighted && *highlighted == slice.id ? pieChartHighlightColor() : slice.color);
        painter.drawPath(wedge);
        start += sweep;
    }
    // Gives the caller's painter back without the clip, the rotation and the other settings made
    // here.
    painter.restore();
}

void PieChartRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int side = std::min(width(), height());
    // Square, centred in whatever the layout gives.
    painter.translate((width() - side) / 2.0, (height() - side) / 2.0);
    paintRing(painter, QSizeF(side, side), m_slices, m_total, m_highlighted);
}
