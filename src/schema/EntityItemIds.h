#pragma once

#include "database_service/DatabaseID.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The ids of the entity list's rows. The parts of an id are joined with the
// unit separator, which no name holds by accident, so that table "ab" with
// column "c" and table "abc" never share an id. The same database and names
// always give the same id.
class EntityItemIds
{
public:
    static constexpr QChar separator = QChar(0x1F);

    // The group rows: "ta", "i", "tr" or "v" with the database's UUID.
    [[nodiscard]] static QString group(const QString &prefix, const DatabaseID &database);
    // An object or column row: the prefix, the database and the names.
    [[nodiscard]] static QString object(const QString &prefix, const DatabaseID &database, const QStringList &names);
};
