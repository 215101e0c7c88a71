#pragma once

class QMenu;
class QMenuBar;

// The application menu: "About Pelorax", "Settings…" and "Quit Pelorax".
class MainCommands
{
public:
    static QMenu *install(QMenuBar &menuBar);
};
