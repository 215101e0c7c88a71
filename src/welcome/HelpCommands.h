#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

class QMenu;
class QMenuBar;

// The Help menu: the program's documentation, changelog and feedback pages,
// SQLite's documentation, and the window of SQLite's compile options.
class HelpCommands
{
public:
    using OpenURL = std::function<void(const QUrl &url)>;
    using OpenCompileOptions = std::function<void(const QStringList &options)>;

    // Adds the "Help" menu. `openURL` hands a web address to the desktop;
    // `openCompileOptions` opens a window for an option list. The options
    // are read when the menu is built; the window opens on a later turn of
    // the event loop, one per choice.
    static QMenu *install(QMenuBar &menuBar, OpenURL openURL, OpenCompileOptions openCompileOptions);
};
