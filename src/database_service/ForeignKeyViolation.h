#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One row of "PRAGMA foreign_key_check".
struct ForeignKeyViolation {
    QString table;              // the table holding the offending row
    std::optional<qint64> rowid; // absent for a WITHOUT ROWID table
    QString parent;             // the table the key refers to
    qint64 fkid = 0;            // the foreign key's id in foreign_key_list

    friend bool operator==(const ForeignKeyViolation &, const ForeignKeyViolation &) = default;
};
