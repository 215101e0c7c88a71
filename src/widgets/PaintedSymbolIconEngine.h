#pragma once

#include <QIconEngine>

// Draws a few simple symbols as vectors at any size, in the application
// palette's text colour at paint time (so they follow a light or dark
// palette). The last resort of the symbol icons when neither the icon theme
// nor the style has a picture.
class PaintedSymbolIconEngine : public QIconEngine
{
public:
    enum class Shape {
        filledCircle,
        chevronRight,
        cross,
        filledSquare,
        play,
        plus,
        minus,
        ellipsis,
        sidebarRight,
        lock,
        pie,
        lines,
        outlinedCircle,
        magnifier,
    };

    explicit PaintedSymbolIconEngine(Shape shape) : m_shape(shape) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QIconEngine *clone() const override;
    [[nodiscard]] QString key() const override;
    [[nodiscard]] bool isNull() override { return false; }

private:
    Shape m_shape;
};
