#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One row of "PRAGMA index_xinfo": a key or auxiliary column of an index.
struct IndexColumnInfo {
    qint64 seqno = 0; // rank within the index
    qint64 cid = 0;   // the table column; -1 the rowid, -2 an expression
    std::optional<QString> indexedColumnName; // absent for the rowid or an expression
    bool isSortedDescending = false;
    std::optional<QString> collatingSequenceName;
    bool isKeyColumn = false; // false for the auxiliary columns at the end

    friend bool operator==(const IndexColumnInfo &, const IndexColumnInfo &) = default;
};
