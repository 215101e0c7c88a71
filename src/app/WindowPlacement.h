#pragma once

class QWidget;

// Moves a top-level window to the centre of the screen it is on (the primary
// screen before it is shown).
void centreOnScreen(QWidget &window);
