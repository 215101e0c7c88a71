/*
 * Builds the application menu and labels it with the application's name. Each handler looks up the
 * current PeloraxApp when triggered, so an item chosen after that object is gone does nothing. The
 * menu is the context of the connections, which therefore end with it.
 */
#include "MainCommands.h"

#include "PeloraxApp.h"
#include "project/AppInfo.h"

#include <QMenuBar>

QMenu *MainCommands::install(QMenuBar &menuBar)
{
    const QString name = AppInfo::main().applicationName();
    QMenu *menu = menuBar.addMenu(name);

    QAction *about = menu->addAction(QObject::tr("About %1").arg(name));
    // The roles let macOS move these items into its own application menu; elsewhere they stay
    // here.
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, menu, [] {
        if (PeloraxApp *app = PeloraxApp::current())
            app->openAboutWindow();
    });

    QAction *settings = menu->addAction(QObject::tr("Settings…"));
    settings->setMenuRole(QAction::PreferencesRole);
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QObject::connect(settings, &QAction::triggered, menu, [] {
        if (PeloraxApp *app = PeloraxApp::current())
            app->openSettingsWindow();
    });

    menu->addSeparator();
    QAction *quit = menu->addAction(QObject::tr("Quit %1").arg(name));
    quit->setMenuRole(QAction::QuitRole);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, menu, [] {
        if (PeloraxApp *app = PeloraxApp::current())
            app->quit();
    });
    return menu;
}
