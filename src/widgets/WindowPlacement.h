#pragma once

class QWidget;

// Moves a top-level window to the centre of the screen it is on (the primary
// screen before it is shown).
void centreOnScreen(QWidget &window);

// Moves a window that belongs to another (a sheet, a dialog) to the centre of
// that window, then as far as needed to lie wholly on the screen the parent
// is on. Without a parent it is centred on its screen.
void centreOverParent(QWidget &window);

// Shows a top-level window, raises it above the others and gives it focus.
void bringToFront(QWidget &window);
