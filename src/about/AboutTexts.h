#pragma once

#include "License.h"

#include <QString>

// The About window's texts, looked up by key. They are compiled into the
// program, so a lookup cannot fail: an unknown key gives the empty text.
class AboutTexts
{
public:
    [[nodiscard]] static QString text(const QString &key);
    // The display name of a licence kind ("about.license.name." + raw value).
    [[nodiscard]] static QString licenseName(License::LicenseType type);
    // The full text of a licence as the program ships it; empty when it
    // carries none.
    [[nodiscard]] static QString licenseText(const License &license);

    // The shipped licence texts.
    static constexpr auto sqliteLicenseResource = ":/about/licenses/SQLite-public-domain.txt";
    static constexpr auto treeSitterLicenseResource = ":/about/licenses/MIT-tree-sitter.txt";
    static constexpr auto qtLicenseResource = ":/about/licenses/LGPL-3.0.txt";
    static constexpr auto icuLicenseResource = ":/about/licenses/Unicode-3.0.txt";
};
