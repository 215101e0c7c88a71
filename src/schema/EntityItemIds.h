#pragma once

#include "database_service/DatabaseID.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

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
    // What every object or column row of one prefix and database begins with.
    [[nodiscard]] static QString objectHead(const QString &prefix, const DatabaseID &database);
    // An object or column row: its head (made once for many rows) and the names.
    [[nodiscard]] static QString object(const QString &head, std::initializer_list<QStringView> names);
};
