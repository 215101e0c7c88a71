/*
 * Keeps a session per editor tab and a warning bar per database, both made on demand as children
 * of this object. Sessions are found through a hash of databases that each hold a hash of tabs.
 * The two pruning methods compare those hashes with what the project still has; a session that
 * drops out is retired and not deleted outright, so that a view still holding it can let go first.
 */
#include "WorkbenchSessions.h"

#include "WorkbenchSession.h"
#include "execution/WorkbenchViewModel.h"
#include "project/Database.h"
#include "project/WarningBar.h"

#include <algorithm>

// The sessions are children: they go with this object, runs stopped.
WorkbenchSessions::~WorkbenchSessions() = default;

WorkbenchSession &WorkbenchSessions::session(const DatabaseID &database, const QUuid &tab)
{
    // operator[] adds a null slot for a new database or tab, and the reference lets the session be
    // stored in that slot.
    WorkbenchSession *&session = m_workbenches[database].tabs[tab];
    if (!session)
        session = new WorkbenchSession(this);
    return *session;
}

WorkbenchSession *WorkbenchSessions::existingSession(const DatabaseID &database, const QUuid &tab) const
{
    const auto found = m_workbenches.constFind(database);
    // constFind() adds no entry, and value() gives null for an unknown tab.
    return found == m_workbenches.cend() ? nullptr : found->tabs.value(tab);
}

bool WorkbenchSessions::hasRunUnderWay(const DatabaseID &database) const
{
    const auto found = m_workbenches.constFind(database);
    if (found == m_workbenches.cend())
        return false;
    return std::any_of(found->tabs.cbegin(), found->tabs.cend(), [](const WorkbenchSession *session) {
        // A run that is still stopping counts as under way too.
        return session->viewModel().databaseQueryInProgress() != ExecutionProgress::stopped;
    });
}

WarningBar &WorkbenchSessions::warningBar(const DatabaseID &database)
{
    WarningBar *&bar = m_warningBars[database];
    if (!bar)
        bar = new WarningBar(this);
    return *bar;
}

void WorkbenchSessions::keepTabsOf(const Database &database)
{
    const auto found = m_workbenches.find(database.id());
    if (found == m_workbenches.end())
        return;
    const SQLEditorContentList &editors = database.editors();
    for (auto tab = found->tabs.begin(); tab != found->tabs.end();) {
        const QUuid id = tab.key();
        if (std::any_of(editors.begin(), editors.end(), [&id](const auto &editor) { return editor->id() == id; })) {
            ++tab;
            continue;
        }
        tab.value()->retire();
        // erase() returns the entry after the removed one, so the loop must not also step with
        // ++tab here.
        tab = found->tabs.erase(tab);
    }
}

void WorkbenchSessions::keepDatabases(const QList<std::shared_ptr<Database>> &databases)
{
    for (auto workbench = m_workbenches.begin(); workbench != m_workbenches.end();) {
        const DatabaseID id = workbench.key();
        if (std::any_of(databases.begin(), databases.end(),
                        [&id](const auto &database) { return database->id() == id; })) {
            ++workbench;
            continue;
        }
        end(*workbench);
        workbench = m_workbenches.erase(workbench);
    }
}

void WorkbenchSessions::end(Workbench &workbench)
{
    for (WorkbenchSession *session : std::as_const(workbench.tabs))
        session->retire();
    workbench.tabs.clear();
}
