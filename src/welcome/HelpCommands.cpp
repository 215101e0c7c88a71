/*
 * Builds the Help menu and passes its choices to the two callbacks supplied by the caller. Link
 * entries turn their address into a URL when chosen; the compile options entry hands over the list
 * read during install.
 */
#include "HelpCommands.h"

#include "CompileOptionsWindow.h"
#include "HelpLinks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

QMenu *HelpCommands::install(QMenuBar &menuBar, OpenURL openURL, OpenCompileOptions openCompileOptions)
{
    QMenu *menu = menuBar.addMenu(QObject::tr("Help"));
    const auto addLink = [&](const QString &title, const QString &address) {
        QAction *action = menu->addAction(title);
        // The callback and address are captured by value because install has long returned when
        // the action fires.
        QObject::connect(action, &QAction::triggered, menu, [openURL, address] {
            const QUrl url(address, QUrl::StrictMode);
            // An address that fails strict parsing, or an empty callback, makes the entry do
            // nothing.
            if (url.isValid() && openURL)
                openURL(url);
        });
    };
    addLink(QObject::tr("Pelorax Documentation"), HelpLinks::documentation);
    addLink(QObject::tr("Pelorax Changelog"), HelpLinks::changelog);
    addLink(QObject::tr("Provide Feedback"), HelpLinks::feedback);
    menu->addSeparator();
    addLink(QObject::tr("SQLite Documentation"), HelpLinks::sqliteDocumentation);
    menu->addSeparator();

    const QStringList options = CompileOptionsWindow::optionList();
    if (!options.isEmpty()) {
        QAction *compileOptions = menu->addAction(QObject::tr("SQLite Compile Time Options"));
        compileOptions->setObjectName(QStringLiteral("menu-sqlite-compile-options"));
        QObject::connect(compileOptions, &QAction::triggered, menu, [openCompileOptions, options] {
            // The zero timer lets the menu finish handling the choice before a window opens. The
            // inner lambda needs its own copies, as it runs after the outer one has returned.
            QTimer::singleShot(0, [openCompileOptions, options] {
                if (openCompileOptions)
                    openCompileOptions(options);
            });
        });
    }
    return menu;
}
