#pragma once

#include <functional>

class QMenu;
class QMenuBar;

// The Window menu's own items: "Welcome to Pelorax" (Ctrl+Alt+Shift+1, as
// the project window keeps Ctrl+Shift+1) and a separator.
class WindowCommands
{
public:
    // Puts the items at the top of the menu bar's "Window" menu, making the
    // menu when there is none. `openWelcome` shows the welcome window.
    static QMenu *install(QMenuBar &menuBar, std::function<void()> openWelcome);
};
