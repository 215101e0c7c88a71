/*
 * Expands each index into rows that share its name and flags and differ in column and id.
 */
#include "IndexInfoRowGenerator.h"

#include <QUuid>

QList<IndexInfoRow> IndexInfoRowGenerator::rows() const
{
    QList<IndexInfoRow> rows;
    for (const IndexInfo &index : indexList) {
        if (index.columns.isEmpty())
            continue;
        const IndexInfoRow::AboutIndex about{index.indexName, index.extendedInfo};
        // An index with three columns gives three rows; another call makes new ids.
        for (const IndexColumnInfo &column : index.columns)
            rows.append(IndexInfoRow{QUuid::createUuid().toString(QUuid::WithoutBraces), about, column});
    }
    return rows;
}
