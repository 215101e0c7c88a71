#pragma once

#include "IndexColumnInfo.h"
#include "SchemaInformation.h"
#include "TableInfo.h"

#include <QHash>
#include <QList>
#include <QString>

// The whole schema of the "main" database as one read gives it: the objects
// (SQLite's own left out), the columns of every table and the entries of
// every index. A table or index whose details could not be read (a virtual
// table whose module is missing) has no entry in its map.
struct SchemaOutline {
    SchemaInformation schema;
    QHash<QString, TableInfo> tables;
    QHash<QString, QList<IndexColumnInfo>> indexes;
};
