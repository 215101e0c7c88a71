#pragma once

#include <functional>
#include <memory>

class Database;
class DatabaseServiceRegistry;

// Opens the statistics window of one database of a project window. The
// application fills it when it makes the window; the workbench only calls
// it. Empty in windows made without one (tests): the buttons then do nothing.
using OpenStatisticsWindow =
    std::function<void(const std::shared_ptr<Database> &, const std::shared_ptr<DatabaseServiceRegistry> &)>;
