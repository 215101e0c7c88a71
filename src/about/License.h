#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

// The licence a library is published under: its kind, and where its text
// can be read on the web.
struct License
{
    enum class LicenseType {
        mit,          // "mit"
        bsd3,         // "bsd3"
        publicDomain, // "public-domain"
        lgpl3,        // "lgpl-3.0"
        unicode,      // "unicode"
    };

    LicenseType type = LicenseType::mit;
    std::optional<QUrl> licenseURL;
    // The licence's full text as the program ships it, a resource path
    // (":/about/licenses/..."); empty when the program carries none.
    QString fullTextResource;

    // The type whose raw value is exactly `text`; nothing for any other
    // text (no case folding).
    [[nodiscard]] static std::optional<LicenseType> typeFromRawValue(QStringView text);
    [[nodiscard]] static QString rawValue(LicenseType type);

    friend bool operator==(const License &, const License &) = default;
};
