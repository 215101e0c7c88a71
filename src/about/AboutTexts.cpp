/*
 * Looks up display texts in a table and licence texts in files named by a resource path. Both
 * kinds of lookup answer with an empty string when nothing is found, so callers test for emptiness
 * instead of handling errors. licenseName builds its key from License::rawValue, which ties the
 * table's keys to those raw values.
 */
#include "AboutTexts.h"

#include <QFile>
#include <QHash>

namespace {

const QHash<QString, QString> &texts()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("about.version.prefix"), QStringLiteral("Version")},
        {QStringLiteral("about.license.section.title"), QStringLiteral("Open source libraries")},
        {QStringLiteral("about.license.prefix"), QStringLiteral("License:")},
        {QStringLiteral("about.license.text"), QStringLiteral("Full text")},
        {QStringLiteral("about.license.name.mit"), QStringLiteral("MIT License")},
        {QStringLiteral("about.license.name.bsd3"), QStringLiteral("BSD 3-Clause License")},
        {QStringLiteral("about.license.name.public-domain"), QStringLiteral("Public Domain")},
        {QStringLiteral("about.license.name.lgpl-3.0"), QStringLiteral("GNU LGPL 3.0")},
        {QStringLiteral("about.license.name.unicode"), QStringLiteral("Unicode License")},
    };
    return table;
}

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString AboutTexts::text(const QString &key)
{
    return texts().value(key);
}

QString AboutTexts::licenseName(License::LicenseType type)
{
    // For lgpl3 the key becomes "about.license.name.lgpl-3.0" and the result "GNU LGPL 3.0". A new
    // licence type needs its own row in the table, or its name shows as empty.
    return text(QStringLiteral("about.license.name.") + License::rawValue(type));
}

QString AboutTexts::licenseText(const License &license)
{
    // LicenseView leaves out its full-text link when it gets this empty result.
    if (license.fullTextResource.isEmpty())
        return {};
    QString text = resourceText(license.fullTextResource);
    // The LGPL is a set of additional permissions on top of the GPL, so the
    // GPL's text goes with it.
    if (license.type == License::LicenseType::lgpl3)
        text += QStringLiteral("\n\n") + resourceText(QStringLiteral(":/about/licenses/GPL-3.0.txt"));
    return text;
}
