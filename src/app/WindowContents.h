#pragma once

#include "welcome/WelcomeHandlers.h"

#include <functional>
#include <memory>

class Database;
class DatabaseServiceRegistry;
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
    // The content of a statistics window for one database, given the
    // project window's registry (alive at the call); the window owns the
    // result.
    std::function<QWidget *(const std::shared_ptr<Database> &database,
                            const std::shared_ptr<DatabaseServiceRegistry> &registry)>
        statistics;

    [[nodiscard]] static WindowContents &shared();
};
