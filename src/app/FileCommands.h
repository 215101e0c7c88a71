#pragma once

class ProjectWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The File menu: new project, open project, open a database file in a new
// project, "Open Recent", add a database to the current project, then Save,
// Save As and Close. `projectWindow` is the window the project items act on
// (held weakly), or null in other windows, where they are disabled.
class FileCommands
{
public:
    static QMenu *install(QMenuBar &menuBar, ProjectWindow *projectWindow);

    // The actions behind the open items, with `parent` for their panels and
    // alerts. Cancelling a panel does nothing.
    static void openProject(QWidget *parent);
    static void openDatabaseFileInNewProject(QWidget *parent);
};
