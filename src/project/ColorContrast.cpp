/*
 * Measures contrast from relative luminance and searches for a readable variant of a colour.
 * readable() blends each candidate over each background through over(), takes the weakest ratio,
 * and shifts the lightness until that ratio is high enough.
 */
#include "ColorContrast.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    // Undoes the sRGB transfer curve, because luminance weights apply to linear light.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double weakest(const QColor &colour, const QList<QColor> &backgrounds)
{
    // 21 is the highest possible ratio, 1.05 / 0.05, so any background can lower it.
    double lowest = 21.0;
    for (const QColor &background : backgrounds)
        lowest = std::min(lowest, ColorContrast::ratio(ColorContrast::over(colour, background), background));
    return lowest;
}

} // namespace

double ColorContrast::luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double ColorContrast::ratio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ColorContrast::over(const QColor &colour, const QColor &background)
{
    const double alpha = colour.alphaF();
    const auto mix = [alpha](double top, double bottom) { return top * alpha + bottom * (1.0 - alpha); };
    return QColor::fromRgbF(float(mix(colour.redF(), background.redF())), float(mix(colour.greenF(), background.greenF())),
                            float(mix(colour.blueF(), background.blueF())));
}

QColor ColorContrast::readable(const QColor &colour, const QList<QColor> &backgrounds, double minimum)
{
    if (backgrounds.isEmpty() || weakest(colour, backgrounds) >= minimum)
        return colour;
    double background = 0;
    for (const QColor &each : backgrounds)
        background += luminance(each);
    // The average luminance picks one direction for all backgrounds: white and black together
    // average 0.5, so the colour is darkened.
    const bool darken = background / backgrounds.size() > 0.18;
    // Lightness in steps of 1/100 keeps the hue; the last step is black or
    // white, which meets any minimum a guideline asks for.
    const QColor hsl = colour.toHsl();
    for (int step = 1; step <= 100; ++step) {
        const double lightness = std::clamp(hsl.lightnessF() + (darken ? -step : step) / 100.0, 0.0, 1.0);
        // Greys have no hue and report -1, which is raised to 0 to stay in the valid range.
        const QColor candidate =
            QColor::fromHslF(std::max(0.0f, hsl.hslHueF()), hsl.hslSaturationF(), float(lightness), colour.alphaF()).toRgb();
        if (weakest(candidate, backgrounds) >= minimum)
            return candidate;
    }
    // Reached when no step meets the minimum, for example 7 against white and black at once.
    return darken ? QColor(0, 0, 0, colour.alpha()) : QColor(255, 255, 255, colour.alpha());
}
