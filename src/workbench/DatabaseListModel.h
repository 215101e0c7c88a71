#pragma once

#include "project/SortOrder.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CurrentDatabase;
class Database;
class Project;

// The sidebar's selection and sort order, shared by the database list and
// its toolbar. The selection is the upper-case UUID text of a database's id;
// the window's current database follows it and is never read back. When
// made for a project of exactly one database, that database is selected.
// Choosing another sort order sorts the project's list in place (stable,
// case-sensitive, by code point); the project announces the change only when
// the order really changed. No widgets; GUI thread.
class DatabaseListModel : public QObject
{
    Q_OBJECT

public:
    DatabaseListModel(std::shared_ptr<Project> project, CurrentDatabase &currentDatabase, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &selectedDatabase() const noexcept { return m_selected; }
    void setSelectedDatabase(std::optional<QString> selection);

    // Starts at nameAsc; the project is not sorted until the order changes.
    [[nodiscard]] SortOrder sortOrder() const noexcept { return m_sortOrder; }
    void setSortOrder(SortOrder order);

    [[nodiscard]] const std::shared_ptr<Project> &project() const noexcept { return m_project; }
    [[nodiscard]] static QString selectionValue(const Database &database);

signals:
    void selectedDatabaseChanged(const std::optional<QString> &selection);
    void sortOrderChanged(SortOrder order);

private:
    void databasesChanged();

    std::shared_ptr<Project> m_project;
    CurrentDatabase &m_currentDatabase;
    std::optional<QString> m_selected;
    SortOrder m_sortOrder = SortOrder::nameAsc;
};
