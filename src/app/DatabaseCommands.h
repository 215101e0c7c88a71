#pragma once

class ProjectWindow;
class QMenu;
class QMenuBar;

// The menu "Database" with "Import SQL File…", which asks the project window
// for its import sheet. The item holds the window weakly and is enabled only
// in a project window while it is open.
class DatabaseCommands
{
public:
    static QMenu *install(QMenuBar &menuBar, ProjectWindow *projectWindow);
};
