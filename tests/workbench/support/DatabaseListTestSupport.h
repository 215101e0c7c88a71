#pragma once

#include "WorkbenchTestSupport.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Database.h"
#include "workbench/DatabaseListModel.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"

#include <QStringList>

#include <memory>

// Shared by the sidebar's tests: databases on real files and the names the
// project holds.
namespace workbench_test {

// A database entry for the file `path` (which need not exist), named `name`.
inline std::shared_ptr<Database> databaseEntry(const QString &path, const QString &name,
                                               ConnectionConfiguration configuration = {})
{
    return std::make_shared<Database>(std::make_shared<DatabaseContext>(
        QUrl::fromLocalFile(path), name, DatabaseID::create(), configuration,
        DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope));
}

// A project of databases named `names`, each on a file of its own in the
// session's folder.
inline std::shared_ptr<Project> projectOf(Session &session, const QStringList &names)
{
    DatabaseList databases;
    int index = 0;
    for (const QString &name : names) {
        const QString path = session.path(QStringLiteral("db%1.sqlite").arg(index++));
        createDatabase(path);
        databases.append(databaseEntry(path, name));
    }
    return std::make_shared<Project>(databases);
}

inline QStringList names(const Project &project)
{
    QStringList result;
    for (const auto &database : project.databases())
        result.append(database->databaseContext()->name());
    return result;
}

inline SidebarView &sidebar(ProjectWindow *window)
{
    return window->projectView().sidebar();
}

// Counts "ProjectDidChange" while it lives.
class ProjectChangeCounter
{
public:
    ProjectChangeCounter()
        : m_observer(NotificationCenter::instance().observe(AppNotifications::projectDidChange, nullptr,
                                                            [this](const Notification &) { ++count; }))
    {
    }
    int count = 0;

private:
    NotificationObserver m_observer;
};

} // namespace workbench_test
