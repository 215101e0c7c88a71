#include "ApplicationMenus.h"

#include "DatabaseCommands.h"
#include "DocumentController.h"
#include "MainCommands.h"
#include "workbench/FileCommands.h"

#include <QMenuBar>

void installApplicationMenus(QMenuBar &menuBar, ProjectWindow *projectWindow)
{
    MainCommands::install(menuBar);
    FileCommands::install(menuBar, projectWindow, DocumentController::shared());
    DatabaseCommands::install(menuBar, projectWindow);
    DocumentController::shared().installOpenRecentMenus(&menuBar);
}
