#pragma once

#include <QKeySequence>
#include <QString>

// One hint of the placeholder's shortcut panel: a command as shown and the
// shortcut its menu item has.
struct Shortcut
{
    QString name;
    QKeySequence keys;

    friend bool operator==(const Shortcut &, const Shortcut &) = default;
};
