#include "ApplicationMenus.h"

#include "DatabaseCommands.h"
#include "DocumentController.h"
#include "FileCommands.h"
#include "MainCommands.h"

#include <QMenuBar>

void installApplicationMenus(QMenuBar &menuBar, ProjectWindow *projectWindow)
{
    MainCommands::install(menuBar);
    FileCommands::install(menuBar, projectWindow);
    DatabaseCommands::install(menuBar, projectWindow);
    DocumentController::shared().installOpenRecentMenus(&menuBar);
}
