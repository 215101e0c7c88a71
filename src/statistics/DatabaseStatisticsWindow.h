#pragma once

#include "schema/OpenSchemaWindow.h"

#include <memory>

class Database;
class DatabaseServiceRegistry;
class QWidget;

// Opens statistics windows for one database of a project window. The
// registry is the project window's and is held weakly: once that window
// has gone, opening does nothing. GUI thread.
struct DatabaseStatisticsWindow
{
    std::shared_ptr<Database> database;
    std::weak_ptr<DatabaseServiceRegistry> databaseServiceRegistry;
    // What a table's magnifier opens; the schema window when empty.
    OpenSchemaWindow openSchemaWindow = {};

    // A new statistics window, shown, raised and activated; every call opens
    // another one. Null, and nothing shown, when the registry has gone. The
    // window owns itself (see StatisticsWindowHost).
    QWidget *open() const;
};
