#include "PeloraxApp.h"

#include "AboutWindow.h"
#include "AppDelegate.h"
#include "DemoProject.h"
#include "DocumentController.h"
#include "DocumentWindowQueries.h"
#include "SettingsWindow.h"
#include "WelcomeWindow.h"
#include "project/FileFormatError.h"
#include "widgets/WindowPlacement.h"
#include "workbench/ProjectWindow.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
PeloraxApp *currentApp = nullptr;
}

PeloraxApp::PeloraxApp(DocumentController &controller)
    : m_controller(controller)
    , m_delegate(std::make_unique<AppDelegate>(*this, controller))
{
    currentApp = this;
    connect(&m_controller, &DocumentController::documentWindowClosed, this, &PeloraxApp::documentWindowClosed);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_delegate->applicationWillTerminate(); });
}

PeloraxApp::~PeloraxApp()
{
    if (currentApp == this)
        currentApp = nullptr;
    for (QWidget *window : {static_cast<QWidget *>(m_welcome), static_cast<QWidget *>(m_about),
                            static_cast<QWidget *>(m_settings)}) {
        delete window;
    }
}

PeloraxApp *PeloraxApp::current()
{
    return currentApp;
}

void PeloraxApp::launch(const QStringList &files)
{
    m_launching = true;
    m_delegate->applicationWillFinishLaunching();
    // Files handed to the program close the welcome window: with files it is
    // not made at all.
    if (files.isEmpty())
        showWelcomeWindow();
    m_delegate->applicationDidFinishLaunching();
    if (!files.isEmpty())
        m_delegate->openFiles(files);
    m_launching = false;
    // Hidden welcome window and nothing to open: a new project keeps the
    // program on screen.
    if (!m_welcome && !hasDocumentWindows())
        m_controller.newDocument();
}

void PeloraxApp::showWelcomeWindow()
{
    if (!m_welcome) {
        m_welcome = new WelcomeWindow(welcomeHandlers());
        connect(m_welcome, &WelcomeWindow::closed, this, &PeloraxApp::welcomeWindowClosed);
    }
    bringToFront(*m_welcome);
}

void PeloraxApp::closeWelcomeWindow()
{
    // Closing emits `closed`, which forgets the window at once; its deletion
    // follows later.
    if (m_welcome)
        m_welcome->close();
}

void PeloraxApp::openAboutWindow()
{
    if (!m_about)
        m_about = new AboutWindow;
    bringToFront(*m_about);
}

void PeloraxApp::openSettingsWindow()
{
    if (!m_settings)
        m_settings = new SettingsWindow;
    bringToFront(*m_settings);
}

void PeloraxApp::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    if (!m_controller.closeAllDocuments()) {
        m_quitting = false;
        return;
    }
    m_delegate->applicationWillTerminate();
    for (QWidget *window : {static_cast<QWidget *>(m_welcome), static_cast<QWidget *>(m_about),
                            static_cast<QWidget *>(m_settings)}) {
        if (window)
            window->close();
    }
    emit quitRequested();
    QCoreApplication::quit();
}

WelcomeHandlers PeloraxApp::welcomeHandlers()
{
    DocumentController *controller = &m_controller;
    WelcomeHandlers handlers;
    handlers.open = [controller](const std::optional<QUrl> &url, const std::function<void()> &) {
        if (!url) {
            if (const auto chosen = controller->prompts().chooseProjectFile(nullptr))
                controller->openDocumentReportingErrors(*chosen);
            return;
        }
        // A recent project that is gone fails quietly.
        QTimer::singleShot(0, controller, [controller, target = *url] {
            try {
                controller->openDocument(target);
            } catch (const FileFormatError &) {
            }
        });
    };
    handlers.newDocument = [controller](NewWindow kind) {
        switch (kind) {
        case NewWindow::empty:
            controller->newDocument();
            break;
        case NewWindow::onboardingProject:
            if (const auto url = demoProjectURL())
                controller->openDocumentReportingErrors(*url);
            break;
        }
    };
    // Closing the welcome window with no project open would end the program,
    // so after a cancelled or failed open it stays. Decided on the next turn
    // of the event loop, where an open from the recent list has finished.
    handlers.dismiss = [this] {
        QTimer::singleShot(0, this, [this] {
            if (hasDocumentWindows())
                closeWelcomeWindow();
        });
    };
    return handlers;
}

void PeloraxApp::welcomeWindowClosed()
{
    m_welcome = nullptr;
    // Checked on the next turn of the event loop: the window may close on
    // the way to opening a project.
    QTimer::singleShot(0, this, [this] {
        if (!m_launching && !m_quitting && !m_welcome && !hasDocumentWindows())
            quit();
    });
}

void PeloraxApp::documentWindowClosed()
{
    if (!m_quitting && !hasDocumentWindows())
        showWelcomeWindow();
}
