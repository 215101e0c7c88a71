#pragma once

#include "database_service/NotificationObserver.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class DocumentController;
class PeloraxApp;

// The application's launch and shutdown steps. Before the first window: copy
// the demo files into the Documents folder. After launch: switch off period
// substitution and close the welcome window when the user asked for that.
// Files handed over by the desktop: packages open as projects; database files
// go to the front project window (a new untitled one when none is open) as
// "SqliteDatabaseFileOpened", held until a project window is there to take
// them. "ProjectDidChange" marks the current document edited. At shutdown
// every live registry of database services is closed. GUI thread.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    AppDelegate(PeloraxApp &app, DocumentController &controller);

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void openFiles(const QStringList &paths);
    void applicationWillTerminate();

    // Database files handed over and not yet delivered to a project window.
    [[nodiscard]] const QList<QUrl> &pendingDatabaseFiles() const noexcept { return m_pendingFiles; }

private:
    void deliverPendingFiles();

    PeloraxApp &m_app;
    DocumentController &m_controller;
    NotificationObserver m_projectDidChange;
    QList<QUrl> m_pendingFiles;
    QMetaObject::Connection m_waitForWindow;
    bool m_terminated = false;
};
