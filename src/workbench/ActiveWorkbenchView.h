#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CurrentDatabase;
class Database;
class DatabaseServiceRegistry;
class DatabaseWorkbenchParentView;
class SheetNavigator;
class WorkbenchSessions;

// The workbench column of a project window: the workbench frame of the
// active database, made anew whenever another database becomes active, and
// nothing without an active database. The runs, results and warning bars of
// the frames live in the window's workbench sessions, so a database shown
// again finds its runs as they went on. GUI thread.
class ActiveWorkbenchView : public QWidget
{
    Q_OBJECT

public:
    // `noteChangeDone` marks the window's document edited; the editors call
    // it for each edit of the user.
    ActiveWorkbenchView(CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                        std::weak_ptr<DatabaseServiceRegistry> registry, std::function<void()> noteChangeDone,
                        WorkbenchSessions &sessions, QWidget *parent = nullptr);

    // The frame shown, or null without an active database.
    [[nodiscard]] DatabaseWorkbenchParentView *frame() const;

signals:
    // Another frame, or none, is shown.
    void frameChanged();

private:
    void follow();

    CurrentDatabase &m_currentDatabase;
    QPointer<SheetNavigator> m_sheetNavigator;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    std::function<void()> m_noteChangeDone;
    WorkbenchSessions &m_sessions;
    QPointer<DatabaseWorkbenchParentView> m_frame;
};
