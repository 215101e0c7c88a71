/*
 * Holds the selection as an id text and turns it into the active database by searching the
 * project's list. Changes of the selection pass through setSelectedDatabase(), including the
 * automatic one at construction and the clearing when the selected entry leaves the project.
 */
#include "DatabaseListModel.h"

#include "project/CurrentDatabase.h"
#include "project/Project.h"

#include <algorithm>

DatabaseListModel::DatabaseListModel(std::shared_ptr<Project> project, CurrentDatabase &currentDatabase,
                                     QObject *parent)
    : QObject(parent)
    , m_project(std::move(project))
    , m_currentDatabase(currentDatabase)
{
    connect(m_project.get(), &Project::databasesChanged, this, &DatabaseListModel::databasesChanged);
    if (m_project->databases().size() == 1)
        setSelectedDatabase(selectionValue(*m_project->databases().first()));
}

QString DatabaseListModel::selectionValue(const Database &database)
{
    return database.databaseContext()->id().uuidString();
}

void DatabaseListModel::setSelectedDatabase(std::optional<QString> selection)
{
    // An equal value ends here, which also stops a listener that writes the same selection back
    // from causing a loop.
    if (selection == m_selected)
        return;
    m_selected = std::move(selection);
    std::shared_ptr<Database> active;
    if (m_selected) {
        for (const auto &database : m_project->databases()) {
            if (selectionValue(*database) == *m_selected) {
                active = database;
                break;
            }
        }
    }
    // The selection is stored first, so listeners of the current database already read the new
    // value. An id that matches no entry gives a null active database.
    m_currentDatabase.setActiveDatabase(active);
    emit selectedDatabaseChanged(m_selected);
}

void DatabaseListModel::setSortOrder(SortOrder order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    m_project->modifyDatabases([order](DatabaseList &databases) {
        // Entries that compare equal keep their relative order.
        std::stable_sort(databases.begin(), databases.end(),
                         [order](const auto &a, const auto &b) { return compare(*a, *b, order); });
    });
    emit sortOrderChanged(order);
}

void DatabaseListModel::databasesChanged()
{
    // A selected database that left the project is selected no more.
    if (!m_selected)
        return;
    for (const auto &database : m_project->databases())
        if (selectionValue(*database) == *m_selected)
            return;
    setSelectedDatabase(std::nullopt);
}
