#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The pictures behind the symbol names the views ask for. Each name maps to
// a freedesktop icon name looked up in the icon theme; when the theme has no
// such icon, a standard icon of the application style stands in, and when
// the style has none either, a small vector drawing. Never a null icon: an
// unknown name gets a plain outlined circle and a debug message. GUI thread.
class SymbolIcon
{
public:
    [[nodiscard]] static QIcon icon(const QString &name);

    // Every symbol name with a mapping of its own.
    [[nodiscard]] static QStringList knownNames();

    // The freedesktop icon name a symbol looks for first; empty for a name
    // without a theme icon or an unknown one.
    [[nodiscard]] static QString themeIconName(const QString &name);
};

// Shorthand for SymbolIcon::icon.
[[nodiscard]] inline QIcon symbolIcon(const QString &name)
{
    return SymbolIcon::icon(name);
}
