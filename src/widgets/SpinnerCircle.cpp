/*
 * Strokes one clockwise arc with QPainter, after clamping the fractions, insetting the frame by
 * half the pen width and converting degrees to Qt's units.
 */
#include "SpinnerCircle.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

void SpinnerCircle::paint(QPainter &painter, const QRectF &frame) const
{
    const double from = std::clamp(start, 0.0, 1.0);
    const double to = std::clamp(end, 0.0, 1.0);
    if (to <= from)
        return;
    const double inset = lineWidth / 2.0;
    const QRectF circle = frame.adjusted(inset, inset, -inset, -inset);
    // Qt counts angles counter-clockwise in sixteenths of a degree; the arc
    // runs clockwise on screen.
    const double startDegrees = std::fmod(rotation + from * 360.0, 360.0);
    const double spanDegrees = (to - from) * 360.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Both angles are negated because positive means counter-clockwise to Qt. With start 0, end
    // 0.25 and rotation 270 they come to -4320 and -1440, a quarter turn clockwise from the top.
    painter.drawArc(circle, int(std::lround(-startDegrees * 16)), int(std::lround(-spanDegrees * 16)));
    painter.restore();
}
