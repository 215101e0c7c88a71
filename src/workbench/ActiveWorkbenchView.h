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

// The workbench column of a project window: the workbench frame of the
// active database, made anew whenever another database becomes active (so
// each database gets fresh tabs and results), and nothing without an active
// database. GUI thread.
class ActiveWorkbenchView : public QWidget
{
    Q_OBJECT

public:
    // `noteChangeDone` marks the window's document edited; the editors call
    // it for each edit of the user.
    ActiveWorkbenchView(CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                        std::weak_ptr<DatabaseServiceRegistry> registry, std::function<void()> noteChangeDone,
                        QWidget *parent = nullptr);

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
    QPointer<DatabaseWorkbenchParentView> m_frame;
};
