#pragma once

class ProjectWindow;
class QMenuBar;

// Fills a window's menu bar with the application's menus, in this order: the
// application menu, File, Database. `projectWindow` is the project window
// whose objects the items act on, or null for any other window (the items
// that need a project are then disabled). The "Open Recent" items get their
// recent-projects menus.
void installApplicationMenus(QMenuBar &menuBar, ProjectWindow *projectWindow);
