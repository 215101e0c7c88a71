#pragma once

#include "database_service/IndexInfo.h"
#include "database_service/TableInfo.h"

#include <QList>
#include <QSet>
#include <QString>

// The columns whose values are unique on their own: the only column of the
// primary key, or the only key column of a unique index that is not
// partial. A column that is unique only together with others is not.
class UniqueColumns
{
public:
    [[nodiscard]] static QSet<QString> of(const TableInfo &table, const QList<IndexInfo> &indexes);
};
