#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// One third-party library the program is built on, as the About window
// credits it.
struct AboutLibrary
{
    QString name;
    QString creator;
    QString license; // the licence's common short name
    QUrl url;        // the project's page
    QUrl licenseURL; // the licence text

    friend bool operator==(const AboutLibrary &, const AboutLibrary &) = default;
};

// The libraries the program links, in the order the About window lists
// them: SQLite, tree-sitter, Qt, ICU. Built once on first use and kept for
// the run.
[[nodiscard]] const QList<AboutLibrary> &aboutLibraries();
