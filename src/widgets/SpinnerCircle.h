#pragma once

#include <QColor>

class QPainter;
class QRectF;

// One arc of the spinner: the stretch of a circle's outline from `start` to
// `end` (fractions of the outline, 0 to 1, clockwise from three o'clock),
// turned clockwise by `rotation` degrees about the centre, so that 270
// degrees puts the start at the top.
struct SpinnerCircle
{
    static constexpr double lineWidth = 3.0;

    double start = 0.0;
    double end = 0.0;
    double rotation = 0.0;
    QColor color;

    // Strokes the arc inside `frame`, with round caps, so that the line stays
    // within the frame.
    void paint(QPainter &painter, const QRectF &frame) const;
};
