/*
 * Paints one of a fixed set of symbols with QPainter calls whose measures are all fractions of the
 * target's size. paint() first derives a centred square, a margin and a stroke width, then the
 * branch for m_shape draws within them. pixmap() runs the same paint() on a transparent pixmap, so
 * both ways give the same picture. The palette is read anew on each paint, and the icon's on/off
 * state has no effect.
 */
#include "PaintedSymbolIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// Only Disabled gets a colour of its own; Normal, Active and Selected share the active text
// colour.
QColor colourFor(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    return mode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                   : palette.color(QPalette::Active, QPalette::WindowText);
}

} // namespace

void PaintedSymbolIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    const qreal side = qMin(rect.width(), rect.height());
    // Centres the largest square that fits: in a 32 by 16 rectangle the side is 16 and the square
    // starts 8 pixels from the left.
    const QRectF box(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side);
    const QRectF inner = box.adjusted(side * 0.12, side * 0.12, -side * 0.12, -side * 0.12);
    const QColor colour = colourFor(mode);
    // A tenth of the side, but at least one pixel so that small icons keep visible lines: side 16
    // gives 1.6, side 8 gives 1.
    const qreal stroke = qMax(1.0, side / 10.0);

    // The branches change pen and brush freely; restore() at the end hands the caller's painter
    // back as it came.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    const QPointF c = inner.center();
    const qreal w = inner.width();
    switch (m_shape) {
    case Shape::filledCircle:
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawEllipse(inner);
        break;
    case Shape::outlinedCircle:
        // A pen draws centred on its path, so insetting by half the stroke keeps the outer edge of
        // the line within inner.
        painter->drawEllipse(inner.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        break;
    case Shape::magnifier: {
        const QRectF lens(inner.left(), inner.top(), w * 0.65, w * 0.65);
        painter->drawEllipse(lens);
        // The handle starts on the rim: the lens radius is 0.325 w, and 0.23 w both across and
        // down is a diagonal of about 0.325 w.
        painter->drawLine(lens.center() + QPointF(w * 0.23, w * 0.23), inner.bottomRight());
        break;
    }
    case Shape::chevronRight:
        painter->drawPolyline(QPolygonF({QPointF(c.x() - w * 0.12, c.y() - w * 0.35), QPointF(c.x() + w * 0.12, c.y()),
                                         QPointF(c.x() - w * 0.12, c.y() + w * 0.35)}));
        break;
    case Shape::cross:
        painter->drawLine(inner.topLeft() + QPointF(w * 0.15, w * 0.15), inner.bottomRight() - QPointF(w * 0.15, w * 0.15));
        painter->drawLine(inner.topRight() + QPointF(-w * 0.15, w * 0.15), inner.bottomLeft() + QPointF(w * 0.15, -w * 0.15));
        break;
    case Shape::filledSquare:
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRoundedRect(inner.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1), w * 0.08, w * 0.08);
        break;
    case Shape::play:
        painter->setBrush(colour);
        painter->drawPolygon(QPolygonF({QPointF(c.x() - w * 0.3, c.y() - w * 0.4), QPointF(c.x() + w * 0.4, c.y()),
                                        QPointF(c.x() - w * 0.3, c.y() + w * 0.4)}));
        break;
    case Shape::plus:
        painter->drawLine(QPointF(c.x(), inner.top()), QPointF(c.x(), inner.bottom()));
        // A plus is its vertical line followed by the horizontal one of the minus.
        [[fallthrough]];
    case Shape::minus:
        painter->drawLine(QPointF(inner.left(), c.y()), QPointF(inner.right(), c.y()));
        break;
    case Shape::ellipsis:
        painter->drawEllipse(inner.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        // Three dots of radius 0.7 strokes, at the centre and 0.22 w to either side of it.
        for (qreal dx : {-w * 0.22, 0.0, w * 0.22})
            painter->drawEllipse(QPointF(c.x() + dx, c.y()), stroke * 0.7, stroke * 0.7);
        break;
    case Shape::sidebarRight:
        painter->drawRoundedRect(inner.adjusted(0, w * 0.1, 0, -w * 0.1), w * 0.1, w * 0.1);
        painter->drawLine(QPointF(c.x() + w * 0.18, inner.top() + w * 0.1),
                          QPointF(c.x() + w * 0.18, inner.bottom() - w * 0.1));
        break;
    case Shape::lock: {
        const QRectF body(inner.left() + w * 0.1, c.y() - w * 0.05, w * 0.8, w * 0.5);
        // Angles are in sixteenths of a degree, so this is the upper half of the ellipse. It ends
        // at half the ellipse's height, 0.3 w below the top, where the two straight legs take over
        // and run down to the body at 0.45 w.
        painter->drawArc(QRectF(c.x() - w * 0.25, inner.top(), w * 0.5, w * 0.6), 0, 180 * 16);
        painter->drawLine(QPointF(c.x() - w * 0.25, inner.top() + w * 0.3), QPointF(c.x() - w * 0.25, body.top()));
        painter->drawLine(QPointF(c.x() + w * 0.25, inner.top() + w * 0.3), QPointF(c.x() + w * 0.25, body.top()));
        painter->setBrush(colour);
        painter->drawRoundedRect(body, w * 0.06, w * 0.06);
        break;
    }
    case Shape::pie:
        painter->drawEllipse(inner.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        painter->setBrush(colour);
        // Starts at twelve o'clock (90 degrees); the negative span runs clockwise, filling a third
        // of the circle down to four o'clock.
        painter->drawPie(inner.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), 90 * 16, -120 * 16);
        break;
    case Shape::lines:
        for (qreal dy : {-w * 0.3, 0.0, w * 0.3})
            painter->drawLine(QPointF(inner.left(), c.y() + dy), QPointF(inner.right(), c.y() + dy));
        break;
    }
    painter->restore();
}

QPixmap PaintedSymbolIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap result(size);
    // A new pixmap's content is undefined, and the symbol covers only part of it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
}

QIconEngine *PaintedSymbolIconEngine::clone() const
{
    // The shape is all the state there is, so this is a full copy.
    return new PaintedSymbolIconEngine(m_shape);
}

QString PaintedSymbolIconEngine::key() const
{
    return QStringLiteral("PaintedSymbolIconEngine");
}
