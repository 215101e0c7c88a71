#pragma once

#include <QColor>

// Contrast between colours as the accessibility guidelines measure it, and
// the small adjustments that make a colour readable on a background. Pure;
// any thread.
class ColorContrast
{
public:
    // The relative luminance of an opaque colour, 0 (black) to 1 (white).
    [[nodiscard]] static double luminance(const QColor &colour);
    // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
    [[nodiscard]] static double ratio(const QColor &a, const QColor &b);
    // `colour` drawn over `background` with its own opacity, as an opaque colour.
    [[nodiscard]] static QColor over(const QColor &colour, const QColor &background);
    // `colour` (its hue and saturation kept) made darker on a light background,
    // or lighter on a dark one, just until it reaches `minimum` against every
    // one of `backgrounds`; unchanged when it already does.
    [[nodiscard]] static QColor readable(const QColor &colour, const QList<QColor> &backgrounds, double minimum);
};
