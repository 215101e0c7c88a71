#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CurrentDatabase;
class DatabaseServiceRegistry;
class Project;
class QListWidget;
class SheetHost;
class SheetNavigator;

// The sidebar column of a project window: the project's databases, and the
// host of every sheet of the window. Selecting a database makes it the
// window's current one. GUI thread.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    SidebarView(std::shared_ptr<Project> project, CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                std::shared_ptr<DatabaseServiceRegistry> registry, QWidget *window);

    [[nodiscard]] SheetHost &sheetHost() const noexcept { return *m_sheetHost; }
    [[nodiscard]] QListWidget &databaseList() const noexcept { return *m_list; }

signals:
    // The UUID text of the selected database's id, or nothing.
    void selectedDatabaseChanged(std::optional<QString> selection);

private:
    void reload();
    void selectionChanged();

    std::shared_ptr<Project> m_project;
    CurrentDatabase &m_currentDatabase;
    QListWidget *m_list;
    SheetHost *m_sheetHost;
};
