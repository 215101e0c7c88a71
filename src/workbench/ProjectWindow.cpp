#include "ProjectWindow.h"

#include "ProjectDocumentHost.h"
#include "ProjectView.h"
#include "WorkbenchSessions.h"
#include "project/AppLogging.h"
#include "project/CurrentDatabase.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/DocumentViewModel.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "project/SheetNavigator.h"
#include "project/AppInfo.h"
#include "welcome/OnboardingIntroView.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QTimer>

ProjectWindow::ProjectWindow(std::unique_ptr<ProjectDocument> document, ProjectDocumentHost &host,
                             OpenStatisticsWindow openStatistics)
    : m_host(host)
    , m_document(std::move(document))
    , m_currentDatabase(new CurrentDatabase(this))
    , m_documentViewModel(new DocumentViewModel(this))
    , m_sheetNavigator(new SheetNavigator(this))
    , m_registry(std::make_shared<DatabaseServiceRegistry>())
    , m_workbenchSessions(new WorkbenchSessions(this))
    , m_openStatistics(std::move(openStatistics))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("project"));
    resize(defaultWidth, defaultHeight);
    centreOnScreen(*this);

    m_host.installMenus(*menuBar(), this);
    m_projectView = new ProjectView(*this, m_host);
    setCentralWidget(m_projectView);

    connect(m_document.get(), &ProjectDocument::fileURLChanged, this, &ProjectWindow::updateTitle);
    connect(m_document.get(), &ProjectDocument::editedChanged, this, &ProjectWindow::updateTitle);
    connect(m_document->project().get(), &Project::metaInformationChanged, this, &ProjectWindow::updateTitle);
    connect(m_currentDatabase, &CurrentDatabase::activeDatabaseChanged, this, &ProjectWindow::followActiveDatabase);
    // A database removed from the project takes its runs with it, once its
    // workbench has gone from the screen.
    connect(
        m_document->project().get(), &Project::databasesChanged, m_workbenchSessions,
        [sessions = m_workbenchSessions, project = std::weak_ptr<Project>(m_document->project())] {
            if (const auto strong = project.lock())
                sessions->keepDatabases(strong->databases());
        },
        Qt::QueuedConnection);
    updateTitle();
}

ProjectWindow::~ProjectWindow()
{
    teardown();
    m_host.windowClosed(this);
    // The workbenches release their sessions before the sessions go.
    delete m_projectView;
    m_projectView = nullptr;
}

void ProjectWindow::updateTitle()
{
    // One name, with the modified mark: the project's own name, else the
    // document's. The platform adds the program's name (" — Pelorax") as the
    // desktop writes titles.
    QString name = m_document->project()->metaInformation().name;
    if (name.isEmpty())
        name = m_host.displayName(m_document.get());
    // The active database's name follows as the window's subtitle.
    QString subtitle;
    if (const auto database = m_currentDatabase->activeDatabase())
        subtitle = QStringLiteral(" \u2014 ") + database->databaseContext()->name();
    setWindowTitle(name + QStringLiteral("[*]") + subtitle);
    setWindowModified(m_document->isEdited());
}

void ProjectWindow::followActiveDatabase()
{
    disconnect(m_activeDatabaseRenamed);
    if (const auto database = m_currentDatabase->activeDatabase())
        m_activeDatabaseRenamed =
            connect(database.get(), &Database::databaseContextChanged, this, &ProjectWindow::updateTitle);
    updateTitle();
}

void ProjectWindow::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    qCDebug(commonLog) << "ProjectView#teardown#onDisappear";
    m_registry->close();
    m_documentViewModel->setHasOpenProjectWindow(false);
    // The sidebar is gone with the window: nothing is current any more.
    m_currentDatabase->setActiveDatabase(nullptr);
}

void ProjectWindow::closeEvent(QCloseEvent *event)
{
    // Asking may turn the event loop (a commit answers later); a second
    // close meanwhile waits for the first answer.
    if (m_askingToClose) {
        event->ignore();
        return;
    }
    m_askingToClose = true;
    const bool mayClose = m_tornDown || m_host.windowShouldClose(this);
    m_askingToClose = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    teardown();
    event->accept();
    m_host.windowClosed(this);
}

void ProjectWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_host.windowActivated(this);
    QMainWindow::changeEvent(event);
}

void ProjectWindow::showEvent(QShowEvent *event)
{
    m_documentViewModel->setHasOpenProjectWindow(true);
    QMainWindow::showEvent(event);
    if (!m_onboardingOffered) {
        m_onboardingOffered = true;
        // Once the window is on screen, so the sheet has a window to sit on.
        QTimer::singleShot(0, this, &ProjectWindow::offerOnboarding);
    }
}

void ProjectWindow::offerOnboarding()
{
    if (!OnboardingIntroView::shouldShow() || !isVisible())
        return;
    auto *sheet = new OnboardingIntroView(AppInfo::main(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}
