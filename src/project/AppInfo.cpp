#include "AppInfo.h"

#ifndef PELORAX_SHORT_VERSION
// A fallback that lets the file compile when the build does not define the macro; QStringLiteral
// below needs a string literal.
#define PELORAX_SHORT_VERSION ""
#endif
#ifndef PELORAX_BUILD_NUMBER
#define PELORAX_BUILD_NUMBER ""
#endif

AppInfo::AppInfo(QHash<QString, QString> values)
    : m_values(std::move(values))
{
}

const AppInfo &AppInfo::main()
{
    // Built on the first call; C++ makes that initialisation safe when several threads arrive
    // together.
    static const AppInfo info({
        {displayNameKey, QStringLiteral("Pelorax")},
        {nameKey, QStringLiteral("Pelorax")},
        {executableKey, QStringLiteral("pelorax")},
        {shortVersionKey, QStringLiteral(PELORAX_SHORT_VERSION)},
        {buildNumberKey, QStringLiteral(PELORAX_BUILD_NUMBER)},
        {copyrightKey, QStringLiteral("Copyright © 2026 tarv-software. All rights reserved.")},
    });
    return info;
}

std::optional<QString> AppInfo::infoDictionaryString(const QString &key) const
{
    const auto found = m_values.constFind(key);
    // Only a missing key gives nothing; a key stored with empty text returns that text.
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

QString AppInfo::applicationName() const
{
    // The order is the precedence: with only a name and an executable name stored, the name wins.
    // A present but empty value also ends the search.
    for (const char *key : {displayNameKey, nameKey, executableKey}) {
        if (auto value = infoDictionaryString(QString::fromLatin1(key)))
            return *value;
    }
    return QString::fromLatin1(unknownAppName);
}

QString AppInfo::shortVersion() const
{
    return infoDictionaryString(QString::fromLatin1(shortVersionKey)).value_or(QString());
}

QString AppInfo::buildNumber() const
{
    return infoDictionaryString(QString::fromLatin1(buildNumberKey)).value_or(QString());
}

QString AppInfo::copyright() const
{
    return infoDictionaryString(QString::fromLatin1(copyrightKey)).value_or(QString());
}
