/*
 * Copies the source's placeholder colour into both text roles of the label, leaving its other
 * colours alone.
 */
#include "SecondaryTextColour.h"

#include <QWidget>

void applySecondaryTextColour(QWidget &label, const QWidget &source)
{
    const QColor secondary = source.palette().color(QPalette::PlaceholderText);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, secondary);
    palette.setColor(QPalette::Text, secondary);
    label.setPalette(palette);
}
