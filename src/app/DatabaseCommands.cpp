/*
 * Adds one menu whose import item starts with the window's present state and then follows
 * hasOpenProjectWindowChanged.
 */
#include "DatabaseCommands.h"

#include "project/DocumentViewModel.h"
#include "project/MenuShortcuts.h"
#include "project/SheetNavigator.h"
#include "workbench/ProjectWindow.h"

#include <QMenuBar>
#include <QPointer>

QMenu *DatabaseCommands::install(QMenuBar &menuBar, ProjectWindow *projectWindow)
{
    QMenu *menu = menuBar.addMenu(QObject::tr("Database"));
    QAction *import = menu->addAction(QObject::tr("Import SQL File…"));
    import->setShortcut(MenuShortcuts::importSQLFile);
    import->setEnabled(projectWindow && projectWindow->documentViewModel().hasOpenProjectWindow());
    // Without a project window the item stays disabled, and there is nothing to connect.
    if (!projectWindow)
        return menu;
    QObject::connect(&projectWindow->documentViewModel(), &DocumentViewModel::hasOpenProjectWindowChanged, import,
                     &QAction::setEnabled);
    // The menu may outlive the window, so the handler checks this pointer before use.
    QPointer<ProjectWindow> window(projectWindow);
    QObject::connect(import, &QAction::triggered, menu, [window] {
        if (window)
            window->sheetNavigator().setSheetDestination(SheetNavigator::Destination::importData());
    });
    return menu;
}
