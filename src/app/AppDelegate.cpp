/*
 * Handles the stages of the program's life and the files it is asked to open. openFiles sends
 * projects to the document controller at once and queues the rest in m_pendingFiles.
 * deliverPendingFiles posts that queue as one notification as soon as a document window is in
 * front, waiting for one to open if necessary.
 */
#include "AppDelegate.h"

#include "DemoInstallError.h"
#include "DemoProject.h"
#include "DocumentController.h"
#include "DocumentWindowQueries.h"
#include "PeloraxApp.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/AppSettings.h"
#include "project/AppSingleton.h"
#include "project/ProjectPackagePath.h"


#include <QDir>
#include <QFileInfo>

#include <iostream>

AppDelegate::AppDelegate(PeloraxApp &app, DocumentController &controller)
    : m_app(app)
    , m_controller(controller)
{
    m_projectDidChange = NotificationCenter::instance().observe(
        AppNotifications::projectDidChange, this, [this](const Notification &) {
            // The notification's content is ignored: the change counts for whichever document is
            // current when it arrives.
            m_controller.updateChangeCount(m_controller.currentDocument(), DocumentController::ChangeType::done);
        });
}

void AppDelegate::applicationWillFinishLaunching()
{
    const auto documents = userDocumentsDirectory();
    if (!documents)
        return;
    // A fresh account may have no Documents folder yet; the demo files and
    // the sandbox documents of projects live there.
    QDir().mkpath(*documents);
    // A failed demo installation is only logged, so the launch goes on.
    try {
        installDemoProject(QUrl::fromLocalFile(*documents));
    } catch (const DemoInstallError &error) {
        std::cout << "Onboarding data error: " << error.description().toStdString() << std::endl;
    }
}

void AppDelegate::applicationDidFinishLaunching()
{
    AppSettings::setValue(AppSettings::Key::automaticPeriodSubstitutionEnabled, false);
    if (AppSettings::welcomeWindowHide())
        m_app.closeWelcomeWindow();
}

void AppDelegate::openFiles(const QStringList &paths)
{
    QList<QUrl> databaseFiles;
    bool openedProject = false;
    for (const QString &path : paths) {
        // Made absolute here, so a relative path is resolved against the working directory at the
        // time of the call.
        const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        // A path that has the project extension but yields no package is still tried as a project,
        // not queued as a database. Given one project and two databases, the project opens first
        // and the databases are then posted together.
        if (const auto package = projectPackageURL(url))
            openedProject |= m_controller.openDocumentReportingErrors(*package) != nullptr;
        else if (hasProjectPackageExtension(url))
            openedProject |= m_controller.openDocumentReportingErrors(url) != nullptr;
        else
            databaseFiles.append(url);
    }
    if (databaseFiles.isEmpty()) {
        // If no project could be opened, the welcome window stays.
        if (openedProject)
            m_app.closeWelcomeWindow();
        return;
    }
    if (!hasDocumentWindows())
        m_controller.newDocument();
    m_app.closeWelcomeWindow();
    // Appended, not assigned, because files from an earlier call may still be waiting for a
    // window.
    m_pendingFiles.append(databaseFiles);
    deliverPendingFiles();
}

void AppDelegate::deliverPendingFiles()
{
    if (m_pendingFiles.isEmpty())
        return;
    if (!frontDocumentWindow()) {
        // One connection is enough: a further call while waiting only lengthens the queue.
        if (!m_waitForWindow)
            m_waitForWindow = connect(&m_controller, &DocumentController::documentWindowOpened, this, [this] {
                // Disconnecting and clearing the handle come before the retry, so that it can
                // connect again if there is still no front window.
                disconnect(m_waitForWindow);
                m_waitForWindow = {};
                deliverPendingFiles();
            });
        return;
    }
    NotificationCenter::instance().postOnMainQueue(
        AppNotifications::sqliteDatabaseFileOpened,
        {{AppNotifications::sqliteDatabaseFileURLsKey, QVariant::fromValue(m_pendingFiles)}});
    // The notification carries its own copy of the list, so clearing the queue does not affect it.
    m_pendingFiles.clear();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    // Set before the work starts, so a second call arriving meanwhile returns at once.
    m_terminated = true;
    // Closing a connection rolls its transaction back: the user says first.
    m_controller.endOpenTransactionsOfAllWindows();
    AppSingleton::instance().closeAllRegistries();
}
