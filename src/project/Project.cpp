/*
 * Holds the database list and the project's identity, and routes each later change of the list
 * through one private step that assigns it, emits the signal and posts the notification if the
 * lists differ. Modifying and appending work on a copy, so that old and new can be compared. A
 * change of the identity emits its own signal and posts nothing.
 */
#include "Project.h"

#include "AppNotifications.h"
#include "database_service/NotificationCenter.h"

Project::Project(DatabaseList databases, ProjectMetaInformation metaInformation)
    : m_databases(std::move(databases))
    , m_metaInformation(std::move(metaInformation))
{
}

void Project::setDatabases(DatabaseList databases)
{
    replace(std::move(databases));
}

void Project::modifyDatabases(const std::function<void(DatabaseList &)> &modification)
{
    // The copy shares its Database objects with the current list. If the modification throws, the
    // current list stays in place.
    DatabaseList databases = m_databases;
    modification(databases);
    replace(std::move(databases));
}

void Project::appendDatabase(std::shared_ptr<Database> database)
{
    modifyDatabases([&](DatabaseList &databases) { databases.append(std::move(database)); });
}

std::shared_ptr<Database> Project::database(const DatabaseID &id) const
{
    for (const auto &database : m_databases) {
        if (database->id() == id)
            return database;
    }
    return nullptr;
}

void Project::setMetaInformation(ProjectMetaInformation metaInformation)
{
    m_metaInformation = std::move(metaInformation);
    emit metaInformationChanged();
}

std::shared_ptr<Project> Project::deepCopy() const
{
    DatabaseList databases;
    databases.reserve(m_databases.size());
    for (const auto &database : m_databases)
        databases.append(database->deepCopy());
    return std::make_shared<Project>(std::move(databases), m_metaInformation);
}

void Project::replace(DatabaseList databases)
{
    // Compared before the move, which discards the old list.
    const bool changed = !databaseListsEqual(m_databases, databases);
    m_databases = std::move(databases);
    emit databasesChanged();
    if (changed)
        NotificationCenter::instance().post(AppNotifications::projectDidChange);
}
