#pragma once

#include "ColumnInfo.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The columns and stored definition of one table.
struct TableInfo {
    QString tableName;
    QList<ColumnInfo> columns; // in column order
    std::optional<QString> storedDDL; // the CREATE statement SQLite stores
    qint64 rootPage = 0; // 0 for a virtual table

    friend bool operator==(const TableInfo &, const TableInfo &) = default;
};
