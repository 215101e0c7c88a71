/*
 * Finds or creates the Window menu and inserts an entry and a separator before whatever it already
 * holds.
 */
#include "WindowCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QMenu *WindowCommands::install(QMenuBar &menuBar, std::function<void()> openWelcome)
{
    QMenu *menu = nullptr;
    // The menu is recognised by its translated title, so it has to carry the same translation of
    // "Window".
    for (QAction *action : menuBar.actions()) {
        if (action->menu() && action->text() == QObject::tr("Window"))
            menu = action->menu();
    }
    if (!menu)
        menu = menuBar.addMenu(QObject::tr("Window"));
    QAction *first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();

    auto *welcome = new QAction(QObject::tr("Welcome to Pelorax"), menu);
    welcome->setObjectName(QStringLiteral("menu-welcome-window"));
    welcome->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_1));
    QObject::connect(welcome, &QAction::triggered, menu, [openWelcome = std::move(openWelcome)] {
        if (openWelcome)
            openWelcome();
    });
    // Both go before the same action, so the order becomes entry, separator, former first item. In
    // an empty menu `first` is null and they are appended.
    menu->insertAction(first, welcome);
    menu->insertSeparator(first);
    return menu;
}
