#pragma once

#include <QString>

// Symbol names the reusable controls ask the symbol icons for.
struct WidgetSymbol
{
    static inline const QString pathSeparator = QStringLiteral("chevron.compact.right");
    static inline const QString search = QStringLiteral("magnifyingglass");
};
