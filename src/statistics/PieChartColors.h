#pragma once

#include <QColor>
#include <QList>

// The colours of chart slices: the slice at position i of a caller's list
// takes entry i mod 21. Three runs of seven shades (purples, oranges and
// yellows, greens), each from dark to light. Made once; GUI thread.
[[nodiscard]] const QList<QColor> &pieChartColors();
// The fill of the highlighted slice's wedge.
[[nodiscard]] const QColor &pieChartHighlightColor();
