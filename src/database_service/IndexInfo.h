#pragma once

#include "IndexColumnInfo.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One index of a table with its columns.
struct IndexInfo {
    // The "PRAGMA index_list" row of the index.
    struct ExtendedInfo {
        qint64 seq = 0;
        bool isUnique = false;
        QString origin; // "c" CREATE INDEX, "u" UNIQUE constraint, "pk" PRIMARY KEY
        bool isPartialIndex = false;

        friend bool operator==(const ExtendedInfo &, const ExtendedInfo &) = default;
    };

    QString indexName;
    QList<IndexColumnInfo> columns; // key and auxiliary columns, in order
    std::optional<ExtendedInfo> extendedInfo;

    friend bool operator==(const IndexInfo &, const IndexInfo &) = default;
};
