#pragma once

#include "welcome/WelcomeHandlers.h"

#include <functional>

class QWidget;

// What fills each kind of window. The windows, their menus and their life
// cycle stay the same whatever content is installed; the defaults are plain
// stand-ins. A program sets its factories once, before the first window
// opens. GUI thread.
struct WindowContents
{
    // The content of the welcome window, given the window's handlers.
    std::function<QWidget *(const WelcomeHandlers &handlers)> welcome;
    std::function<QWidget *()> about;
    std::function<QWidget *()> settings;

    [[nodiscard]] static WindowContents &shared();
};
