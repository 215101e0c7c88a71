#pragma once

#include "editor/SQLEditor.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CurrentDatabase;
class Database;
class DatabaseServiceRegistry;
class SheetNavigator;
class SQLEditorContent;

// The detail column's view of the active database until its tab bar is
// built: the SQL editor of the database's first tab. A database without
// tabs gets one, labelled "SQL", as the tab bar gives it. The editor follows
// the active database and its first tab; each editor that goes away is
// announced with "EditorTabHasChanged". GUI thread.
class DatabaseEditorView : public QWidget
{
    Q_OBJECT

public:
    // `noteChangeDone` marks the window's document edited; the editor calls
    // it for each edit of the user.
    DatabaseEditorView(CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                       std::shared_ptr<DatabaseServiceRegistry> registry, std::function<void()> noteChangeDone,
                       QWidget *parent = nullptr);

    // The editor shown, or null without an active database.
    [[nodiscard]] SQLEditor *editor() const { return m_editor; }

private:
    void update();
    void removeEditor();

    CurrentDatabase &m_currentDatabase;
    SheetNavigator &m_sheetNavigator;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    std::function<void()> m_noteChangeDone;
    std::shared_ptr<Database> m_database;
    std::shared_ptr<SQLEditorContent> m_content;
    QPointer<SQLEditor> m_editor;
};
