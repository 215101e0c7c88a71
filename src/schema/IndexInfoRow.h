#pragma once

#include "database_service/IndexColumnInfo.h"
#include "database_service/IndexInfo.h"

#include <QString>

#include <optional>

// One row of the index table: one column of one index, with the index's
// name and flags.
struct IndexInfoRow
{
    struct AboutIndex
    {
        QString indexName;
        std::optional<IndexInfo::ExtendedInfo> info;
    };

    QString id; // a fresh UUID's text
    std::optional<AboutIndex> aboutIndex;
    IndexColumnInfo indexColumn;
};
