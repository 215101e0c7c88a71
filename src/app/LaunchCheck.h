#pragma once

#include <QString>
#include <QStringList>

class PeloraxApp;

// `pelorax --smoke-test`, which a package runs once installed: the program
// starts as usual (the demo install, the welcome window), reports on standard
// output where its data folder is and which data files it misses, closes the
// welcome window and so ends. GUI thread.
class LaunchCheck
{
public:
    // Removes the option from the program's arguments; true when it was there.
    [[nodiscard]] static bool take(QStringList &arguments);

    // Once the launch has shown its windows: reports, and closes the welcome
    // window.
    static void finishAfterLaunch(PeloraxApp &app);

    // 0 when the welcome window showed and no data file was missing, else 1.
    [[nodiscard]] static int exitStatus();

    // The data files the program reads that the data folder does not hold.
    [[nodiscard]] static QStringList missingData();
};
