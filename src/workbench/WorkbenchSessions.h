#pragma once

#include "database_service/DatabaseID.h"

#include <QHash>
#include <QObject>
#include <QUuid>

#include <memory>

class Database;
class WarningBar;
class WorkbenchSession;

// The workbench state of every database of one project window, kept for the
// window's lifetime: per database its warning bar and, per editor tab, the
// session whose view model runs the tab's SQL. Runs therefore belong to the
// database's workbench, not to the widgets on screen: switching tabs or
// databases leaves them going. A database's sessions end when it leaves the
// project, a tab's when it is closed, all of them with the window; a run
// under way is then stopped, and what it changed is still announced. GUI
// thread.
class WorkbenchSessions : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~WorkbenchSessions() override;

    // The session of `tab` of `database`, made on first request.
    [[nodiscard]] WorkbenchSession &session(const DatabaseID &database, const QUuid &tab);
    // The session of `tab`, or null when it has none.
    [[nodiscard]] WorkbenchSession *existingSession(const DatabaseID &database, const QUuid &tab) const;
    // True while a tab of the database runs SQL: its connection is busy,
    // and evidently there.
    [[nodiscard]] bool hasRunUnderWay(const DatabaseID &database) const;
    // The warning bar of the database's workbench, made on first request.
    [[nodiscard]] WarningBar &warningBar(const DatabaseID &database);

    // Ends the sessions of the database's tabs that it no longer holds.
    void keepTabsOf(const Database &database);
    // Ends everything kept for the databases not in `databases`.
    void keepDatabases(const QList<std::shared_ptr<Database>> &databases);

private:
    struct Workbench
    {
        QHash<QUuid, WorkbenchSession *> tabs;
    };

    void end(Workbench &workbench);

    QHash<DatabaseID, Workbench> m_workbenches;
    // Kept with the window: a frame may still show the bar of a database
    // that has just left the project.
    QHash<DatabaseID, WarningBar *> m_warningBars;
};
