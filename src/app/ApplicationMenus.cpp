/*
 * Builds the bar by calling one installer per group of menus in display order. Only the File and
 * Database installers receive the project window; the others get the bar and callbacks for what
 * they open.
 */
#include "ApplicationMenus.h"

#include "DatabaseCommands.h"
#include "DocumentController.h"
#include "MainCommands.h"
#include "PeloraxApp.h"
#include "welcome/CompileOptionsWindow.h"
#include "welcome/HelpCommands.h"
#include "welcome/WindowCommands.h"
#include "workbench/FileCommands.h"

#include <QDesktopServices>
#include <QMenuBar>

void installApplicationMenus(QMenuBar &menuBar, ProjectWindow *projectWindow)
{
    MainCommands::install(menuBar);
    FileCommands::install(menuBar, projectWindow, DocumentController::shared());
    DatabaseCommands::install(menuBar, projectWindow);
    WindowCommands::install(menuBar, [] {
        if (PeloraxApp *app = PeloraxApp::current())
            app->showWelcomeWindow();
    });
    HelpCommands::install(
        menuBar, [](const QUrl &url) { QDesktopServices::openUrl(url); },
        [](const QStringList &options) { CompileOptionsWindow::open(options); });
    // Comes last because it searches the finished bar for "Open Recent" items to replace.
    DocumentController::shared().installOpenRecentMenus(&menuBar);
}
