/*
 * Keeps the credited libraries in one list that is built on the first call and handed out by
 * reference. Library::make draws a random id for each entry, so building the list only once is
 * what keeps the ids the same for the whole run.
 */
#include "AboutLibraries.h"

#include "about/AboutTexts.h"

namespace {

License license(License::LicenseType type, const char *address, const char *textResource)
{
    // The values follow the order of License's members: type, licenseURL, fullTextResource. The
    // address is always set, so LicenseView shows each of these licence names as a link.
    return {type, QUrl(QString::fromLatin1(address)), QString::fromLatin1(textResource)};
}

} // namespace

// To credit another library, add an entry at the place where it should be listed. Its licence type
// must have a name in AboutTexts, and its text needs a resource path there.
const QList<Library> &aboutLibraries()
{
    // The SQLite and tree-sitter layers between these libraries and the
    // program are the program's own code and carry its licence, so only
    // the libraries themselves are credited.
    static const QList<Library> libraries{
        Library::make(QStringLiteral("SQLite"), QStringLiteral("D. Richard Hipp"),
                      QUrl(QStringLiteral("https://sqlite.org/")),
                      license(License::LicenseType::publicDomain, "https://sqlite.org/copyright.html",
                              AboutTexts::sqliteLicenseResource)),
        Library::make(QStringLiteral("tree-sitter"), QStringLiteral("Max Brunsfeld"),
                      QUrl(QStringLiteral("https://tree-sitter.github.io/tree-sitter/")),
                      license(License::LicenseType::mit,
                              "https://github.com/tree-sitter/tree-sitter/blob/master/LICENSE",
                              AboutTexts::treeSitterLicenseResource)),
        Library::make(QStringLiteral("Qt"), QStringLiteral("The Qt Company"), QUrl(QStringLiteral("https://www.qt.io/")),
                      license(License::LicenseType::lgpl3, "https://www.gnu.org/licenses/lgpl-3.0.html",
                              AboutTexts::qtLicenseResource)),
        Library::make(QStringLiteral("ICU"), QStringLiteral("Unicode, Inc."),
                      QUrl(QStringLiteral("https://icu.unicode.org/")),
                      license(License::LicenseType::unicode, "https://www.unicode.org/license.txt",
                              AboutTexts::icuLicenseResource)),
    };
    return libraries;
}
