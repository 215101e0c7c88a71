#pragma once

class QWidget;

// Moves a top-level window to the centre of the screen it is on (the primary
// screen before it is shown).
void centreOnScreen(QWidget &window);

// Shows a top-level window, raises it above the others and gives it focus.
void bringToFront(QWidget &window);
