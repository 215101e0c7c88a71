#include "AboutLibraries.h"

const QList<AboutLibrary> &aboutLibraries()
{
    // The SQLite and tree-sitter layers between these libraries and the
    // program are the program's own code and carry its licence, so only
    // the libraries themselves are credited.
    static const QList<AboutLibrary> libraries{
        {QStringLiteral("SQLite"), QStringLiteral("D. Richard Hipp"), QStringLiteral("Public Domain"),
         QUrl(QStringLiteral("https://sqlite.org/")), QUrl(QStringLiteral("https://sqlite.org/copyright.html"))},
        {QStringLiteral("tree-sitter"), QStringLiteral("Max Brunsfeld"), QStringLiteral("MIT"),
         QUrl(QStringLiteral("https://tree-sitter.github.io/tree-sitter/")),
         QUrl(QStringLiteral("https://github.com/tree-sitter/tree-sitter/blob/master/LICENSE"))},
        {QStringLiteral("Qt"), QStringLiteral("The Qt Company"), QStringLiteral("LGPL-3.0"),
         QUrl(QStringLiteral("https://www.qt.io/")),
         QUrl(QStringLiteral("https://www.gnu.org/licenses/lgpl-3.0.html"))},
        {QStringLiteral("ICU"), QStringLiteral("Unicode, Inc."), QStringLiteral("Unicode License"),
         QUrl(QStringLiteral("https://icu.unicode.org/")),
         QUrl(QStringLiteral("https://www.unicode.org/copyright.html"))},
    };
    return libraries;
}
