#pragma once

class QWidget;

// Escape and the desktop's Close shortcut (Ctrl+W) close a secondary window,
// wherever the focus is inside it. GUI thread.
class CloseShortcuts
{
public:
    static void install(QWidget &window);
};
