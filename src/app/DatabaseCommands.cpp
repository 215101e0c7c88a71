#include "DatabaseCommands.h"

#include "project/DocumentViewModel.h"
#include "workbench/ProjectWindow.h"

#include <QMenuBar>
#include <QPointer>

QMenu *DatabaseCommands::install(QMenuBar &menuBar, ProjectWindow *projectWindow)
{
    QMenu *menu = menuBar.addMenu(QObject::tr("Database"));
    QAction *import = menu->addAction(QObject::tr("Import SQL File…"));
    import->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    import->setEnabled(projectWindow && projectWindow->documentViewModel().hasOpenProjectWindow());
    if (!projectWindow)
        return menu;
    QObject::connect(&projectWindow->documentViewModel(), &DocumentViewModel::hasOpenProjectWindowChanged, import,
                     &QAction::setEnabled);
    QPointer<ProjectWindow> window(projectWindow);
    QObject::connect(import, &QAction::triggered, menu, [window] {
        if (window)
            window->requestSheet(MenuSheetRequest::importData);
    });
    return menu;
}
