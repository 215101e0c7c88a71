#pragma once

#include <QKeySequence>

// The shortcuts of the menu items that other places name too (the
// placeholder's hints, tooltips), so that a hint always shows the shortcut
// its menu item really has.
struct MenuShortcuts
{
    static inline const QKeySequence newProject{Qt::CTRL | Qt::Key_N};
    static inline const QKeySequence openProject{Qt::CTRL | Qt::Key_O};
    static inline const QKeySequence openDatabaseFileInNewProject{Qt::CTRL | Qt::SHIFT | Qt::Key_O};
    static inline const QKeySequence addDatabaseToProject{Qt::CTRL | Qt::ALT | Qt::Key_O};
    static inline const QKeySequence importSQLFile{Qt::CTRL | Qt::ALT | Qt::Key_I};
};
