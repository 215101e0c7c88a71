/*
 * Keeps one workbench frame in step with the active database. The constructor and the change
 * signal both lead to follow(), which compares the frame's database with the active one and
 * replaces the frame only when they differ. The constructor's arguments are kept as members
 * because each new frame needs them again.
 */
#include "ActiveWorkbenchView.h"

#include "DatabaseWorkbenchParentView.h"
#include "WorkbenchTexts.h"
#include "project/CurrentDatabase.h"
#include "project/Database.h"

#include <QVBoxLayout>

ActiveWorkbenchView::ActiveWorkbenchView(CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                                         std::weak_ptr<DatabaseServiceRegistry> registry,
                                         std::function<void()> noteChangeDone, WorkbenchSessions &sessions,
                                         QWidget *parent)
    : QWidget(parent)
    , m_currentDatabase(currentDatabase)
    , m_sheetNavigator(&sheetNavigator)
    , m_registry(std::move(registry))
    , m_noteChangeDone(std::move(noteChangeDone))
    , m_sessions(sessions)
{
    setObjectName(WorkbenchObjectNames::column);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&currentDatabase, &CurrentDatabase::activeDatabaseChanged, this, &ActiveWorkbenchView::follow);
    // The signal reports later changes only, so the database that is active already is taken up
    // here.
    follow();
}

DatabaseWorkbenchParentView *ActiveWorkbenchView::frame() const
{
    return m_frame;
}

void ActiveWorkbenchView::follow()
{
    const std::shared_ptr<Database> database = m_currentDatabase.activeDatabase();
    if (m_frame && m_frame->database() == database)
        return;
    // Deleting the frame clears the QPointer, so frame() returns null when no database follows.
    delete m_frame;
    if (database) {
        m_frame = new DatabaseWorkbenchParentView(database, m_registry, m_sheetNavigator, m_noteChangeDone,
                                                  &m_sessions);
        layout()->addWidget(m_frame);
    }
    emit frameChanged();
}
