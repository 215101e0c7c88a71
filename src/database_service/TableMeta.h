#pragma once

#include "TableType.h"

#include <QString>

// One table of a schema listing.
struct TableMeta {
    QString name;
    TableType type = TableType::table;

    friend bool operator==(const TableMeta &, const TableMeta &) = default;
};
