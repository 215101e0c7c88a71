#pragma once

#include "SliceData.h"

#include "database_service/DBAggregateStats.h"
#include "database_service/DBGlobalStats.h"
#include "database_service/SchemaInformation.h"

#include <QList>

#include <optional>

// How the statistics views turn dbstat figures into chart slices. Every
// slice gets a new id; the slice at position i takes colour i mod 21 of the
// chart palette and is typed as a table or an index after its object. Pure;
// GUI thread (the palette).
class ChartSlices
{
public:
    static inline const QString remainderLabel = QStringLiteral("Other tables & indexes");

    // The statistics window's slices: each with its byte count as sub-label.
    [[nodiscard]] static QList<SliceData> makeChartSlices(const QList<DBAggregateStats> &stats);
    // The table size view's slices: no sub-label.
    [[nodiscard]] static QList<SliceData> makeSlices(const QList<DBAggregateStats> &stats);

    // Tables plus indexes of the schema (SQLite's own objects included when
    // it was read with them); an absent list counts 0.
    [[nodiscard]] static qsizetype objectCount(const SchemaInformation &schema);

    // The grey slice of what the shown slices leave of the file: present
    // only when the totals are known and the shown slices hold less than
    // all of them (dbstat counts the schema table, which no schema list
    // names, so the number of objects cannot tell).
    [[nodiscard]] static std::optional<SliceData> remainderSlice(const QList<DBAggregateStats> &chartStats,
                                                                 const std::optional<DBGlobalStats> &global);
    // The grey slice worth `totalBytes - shownBytes`, without sub-label or type.
    [[nodiscard]] static SliceData otherSlice(qint64 totalBytes, qint64 shownBytes);
    // The sum of `pgSize` over the rows.
    [[nodiscard]] static qint64 totalPageBytes(const QList<DBAggregateStats> &stats);
};
