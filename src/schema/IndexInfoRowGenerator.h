#pragma once

#include "IndexInfoRow.h"

#include "database_service/IndexInfo.h"

#include <QList>

// Flattens a table's indexes into rows, one per index column, in the order
// of the indexes and of their columns. An index without columns gives no row.
struct IndexInfoRowGenerator
{
    QList<IndexInfo> indexList;

    [[nodiscard]] QList<IndexInfoRow> rows() const;
};
