/*
 * Gathers names from the primary key and the indexes into one set, so a column found by both
 * appears once.
 */
#include "UniqueColumns.h"

QSet<QString> UniqueColumns::of(const TableInfo &table, const QList<IndexInfo> &indexes)
{
    QSet<QString> unique;
    QStringList primaryKey;
    for (const ColumnInfo &column : table.columns)
        if (column.isPartofPrimaryKeyConstraint)
            primaryKey.append(column.name);
    // With a primary key over a and b the list holds two names and neither is added.
    if (primaryKey.size() == 1)
        unique.insert(primaryKey.first());
    for (const IndexInfo &index : indexes) {
        // An index without extended info is skipped, as its uniqueness is unknown.
        if (!index.extendedInfo || !index.extendedInfo->isUnique || index.extendedInfo->isPartialIndex)
            continue;
        QList<const IndexColumnInfo *> keys;
        for (const IndexColumnInfo &column : index.columns)
            if (column.isKeyColumn)
                keys.append(&column);
        // An expression or the row id as the only key says nothing about a column.
        if (keys.size() == 1 && keys.first()->indexedColumnName)
            unique.insert(*keys.first()->indexedColumnName);
    }
    return unique;
}
