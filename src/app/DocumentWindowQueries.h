#pragma once

class ProjectWindow;

// The front-most window that holds a project document, or null when none is
// open. Other windows (welcome, About, settings, tool windows) never count.
// GUI thread.
[[nodiscard]] ProjectWindow *frontDocumentWindow();

// True when at least one window holds a project document.
[[nodiscard]] bool hasDocumentWindows();
