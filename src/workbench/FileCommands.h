#pragma once

class ProjectDocumentHost;
class ProjectWindow;
class QMenu;
class QMenuBar;

// The File menu: new project, open project, open a database file in a new
// project, "Open Recent", add a database to the current project, then Save,
// Save As and Close. `projectWindow` is the window the project items act on
// (held weakly), or null in other windows, where they are disabled. The
// commands go to `host`, which outlives every menu.
class FileCommands
{
public:
    static QMenu *install(QMenuBar &menuBar, ProjectWindow *projectWindow, ProjectDocumentHost &host);
};
