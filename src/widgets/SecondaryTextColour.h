#pragma once

class QWidget;

// Draws `label`'s text in the secondary text colour of `source`'s palette,
// over a Base-coloured parent (Text) as over any other (WindowText). Call it
// again when the palette changes.
void applySecondaryTextColour(QWidget &label, const QWidget &source);
