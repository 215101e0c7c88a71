#pragma once

#include "ReferenceNode.h"

#include <QList>
#include <QMap>
#include <QString>

// The foreign-key references of a whole database.
struct References {
    // Keyed by the table holding the foreign keys.
    QMap<QString, QList<ReferenceNode>> byOriginatingTable;
    // Keyed by the referenced table; a table nothing refers to has no entry.
    QMap<QString, QList<ReferenceNode>> forTable;

    friend bool operator==(const References &, const References &) = default;
};
