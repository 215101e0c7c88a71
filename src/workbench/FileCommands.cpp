/*
 * Builds the File menu and ties each command to the document host, the project window's sheet
 * navigator or the window holding the menu bar. The items that act on a project are enabled and
 * disabled by the window's view model, while New, the two open items and Close stay enabled in
 * every window. The work happens when an action is triggered, so what the handlers capture has to
 * be usable long after install() returns.
 */
#include "FileCommands.h"

#include "ProjectDocumentHost.h"
#include "ProjectWindow.h"
#include "project/AppInfo.h"
#include "project/DocumentViewModel.h"
#include "project/MenuShortcuts.h"
#include "project/SheetNavigator.h"

#include <QMenuBar>
#include <QPointer>

namespace {

QAction *addItem(QMenu *menu, const QString &title, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(title);
    action->setShortcut(shortcut);
    return action;
}

// Enabled while `window` is there and its view model says it is open.
void bindToProjectWindow(QAction *action, ProjectWindow *window)
{
    // The signal reports only later changes, so the present state is set first. Without a window
    // nothing is connected and the action stays disabled.
    action->setEnabled(window && window->documentViewModel().hasOpenProjectWindow());
    if (window)
        QObject::connect(&window->documentViewModel(), &DocumentViewModel::hasOpenProjectWindowChanged, action,
                         &QAction::setEnabled);
}

} // namespace

QMenu *FileCommands::install(QMenuBar &menuBar, ProjectWindow *projectWindow, ProjectDocumentHost &host)
{
    QMenu *menu = menuBar.addMenu(QObject::tr("File"));
    // Becomes null when the window is destroyed, so the handlers below never hold a dangling
    // pointer to it.
    QPointer<ProjectWindow> window(projectWindow);
    ProjectDocumentHost *commands = &host;
    // The window the menu bar belongs to parents panels and alerts.
    QMenuBar *bar = &menuBar;

    QAction *newProject = addItem(menu, QObject::tr("New"), MenuShortcuts::newProject);
    // The menu is the context object of this and the following connections, so they end when it is
    // destroyed.
    QObject::connect(newProject, &QAction::triggered, menu, [commands] { commands->newProject(); });

    QAction *open = addItem(menu, QObject::tr("Open %1 Project…").arg(AppInfo::main().applicationName()),
                            MenuShortcuts::openProject);
    // The window is looked up when the item is chosen, so the bar may still be moved into its
    // window after install().
    QObject::connect(open, &QAction::triggered, menu, [bar, commands] { commands->openProject(bar->window()); });

    QAction *openFile = addItem(menu, QObject::tr("Open SQLite Database File in New Project…"),
                                MenuShortcuts::openDatabaseFileInNewProject);
    QObject::connect(openFile, &QAction::triggered, menu, [bar, commands] { commands->openDatabaseFileInNewProject(bar->window()); });

    // Empty here; the document host gives it the recent projects.
    menu->addMenu(new QMenu(QStringLiteral("Open Recent"), menu));
    menu->addSeparator();

    QAction *addDatabase = addItem(menu, QObject::tr("Add SQLite Database to Current Project…"),
                                   MenuShortcuts::addDatabaseToProject);
    bindToProjectWindow(addDatabase, projectWindow);
    QObject::connect(addDatabase, &QAction::triggered, menu, [window] {
        if (window)
            window->sheetNavigator().setSheetDestination(SheetNavigator::Destination::showAddDatabaseForm());
    });

    menu->addSeparator();
    QAction *save = addItem(menu, QObject::tr("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    bindToProjectWindow(save, projectWindow);
    // The host's true or false answer is dropped here, as it reports failures to the user itself.
    QObject::connect(save, &QAction::triggered, menu, [window, commands] { commands->saveDocument(window); });

    QAction *saveAs = addItem(menu, QObject::tr("Save As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    bindToProjectWindow(saveAs, projectWindow);
    QObject::connect(saveAs, &QAction::triggered, menu, [window, commands] { commands->saveDocumentAs(window); });

    menu->addSeparator();
    QAction *close = addItem(menu, QObject::tr("Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
    // Sends the window a close event, which the window may still refuse.
    QObject::connect(close, &QAction::triggered, menu, [bar] { bar->window()->close(); });
    return menu;
}
