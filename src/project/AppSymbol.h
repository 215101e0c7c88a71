#pragma once

#include <QString>

// Symbol names the views ask the icon lookup for.
struct AppSymbol
{
    static inline const QString chart = QStringLiteral("chart.pie");
    static inline const QString more = QStringLiteral("ellipsis.circle");
    static inline const QString table = QStringLiteral("tablecells");
    static inline const QString document = QStringLiteral("doc.text");
};
