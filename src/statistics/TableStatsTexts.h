#pragma once

#include "database_service/DBAggregateStats.h"

#include <QList>
#include <QString>

#include <optional>

// The texts of the table size view. Numbers follow the current locale.
class TableStatsTexts
{
public:
    static inline const QString showOtherTables = QStringLiteral("Show other tables");
    static inline const QString packingTooltip = QStringLiteral(
        "A measure for how efficiently the content of a table is stored on disk. The closer this number is to "
        "100%, the more efficient the packing.");

    // "Table: database relative size" with the other tables in the chart,
    // "Table & Indexes: relative size" without.
    [[nodiscard]] static QString title(bool includeOtherTables);
    // "The Table and its indexes consume 25% (1 KB) of the overall size (4 KB)."
    [[nodiscard]] static QString consumption(qint64 tableTotal, qint64 overall);
    // "Packing efficiency of table data: 75%." for the first table row;
    // nothing when no row is a table.
    [[nodiscard]] static std::optional<QString> packingEfficiency(const QList<DBAggregateStats> &stats);
};
