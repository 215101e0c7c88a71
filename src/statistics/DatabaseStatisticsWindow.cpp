/*
 * Locks the weakly held registry before building the window, so a closed project yields null
 * instead of an empty window.
 */
#include "DatabaseStatisticsWindow.h"

#include "StatisticsWindowHost.h"

#include "widgets/WindowPlacement.h"

QWidget *DatabaseStatisticsWindow::open() const
{
    const std::shared_ptr<DatabaseServiceRegistry> registry = databaseServiceRegistry.lock();
    if (!registry)
        return nullptr;
    auto *window = new StatisticsWindowHost(database, registry, openSchemaWindow);
    bringToFront(*window);
    return window;
}
