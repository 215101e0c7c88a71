#pragma once

#include "TableType.h"

#include <QString>
#include <QtGlobal>

// One row of "PRAGMA table_list": how SQLite itself classifies a table.
struct TableExtendedInfo {
    QString schema;
    QString name;
    TableType type = TableType::table;
    qint64 columnCount = 0;
    bool isWithoutRowid = false;
    bool isStrict = false;

    friend bool operator==(const TableExtendedInfo &, const TableExtendedInfo &) = default;
};
