/*
 * Keeps the charts' palette and highlight colour as parsed QColor values, built from hex texts on
 * first use.
 */
#include "PieChartColors.h"

#include "project/ColorFromHex.h"

#include <QStringList>

namespace {

QColor fixedColor(const char *hex)
{
    // The texts are fixed and valid; a refusal would be a typing error here.
    return colorFromHex(QString::fromLatin1(hex), 1.0f).value_or(QColor(Qt::magenta));
}

} // namespace

const QList<QColor> &pieChartColors()
{
    // The lambda runs on the first call only; later calls return the same list, so a reference to
    // it stays valid while the program runs. The order matters, because callers pick entries by
    // position.
    static const QList<QColor> colors = [] {
        QList<QColor> list;
        for (const char *hex : {"#403294", "#5243AA", "#6554C0", "#8777D9", "#998DD9", "#C0B6F2", "#EAE6FF",
                                "#FF8B00", "#FF991F", "#FFAB00", "#FFC400", "#FFE380", "#FFF0B3", "#FFFAE6",
                                "#006644", "#00875A", "#36B37E", "#57D9A3", "#79F2C0", "#ABF5D1", "#E3FCEF"})
            list.append(fixedColor(hex));
        return list;
    }();
    return colors;
}

const QColor &pieChartHighlightColor()
{
    static const QColor color = fixedColor("#00B8D9");
    return color;
}
