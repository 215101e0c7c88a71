/*
 * Composes the sentences of the table size view from raw byte figures. Shares are computed by the
 * zero-guarded fraction helper and written by StatisticsFormat.
 */
#include "TableStatsTexts.h"

#include "StatisticsFormat.h"

namespace {

// A share of nothing (an empty file or object) shows as none.
double fraction(double part, double whole)
{
    return whole != 0 ? part / whole : 0.0;
}

} // namespace

QString TableStatsTexts::title(bool includeOtherTables)
{
    return includeOtherTables ? QStringLiteral("Table: database relative size")
                              : QStringLiteral("Table & Indexes: relative size");
}

QString TableStatsTexts::consumption(qint64 tableTotal, qint64 overall)
{
    // A table total of 1000 in an overall 4000 gives the fraction 0.25 and the text "25%".
    return QStringLiteral("The Table and its indexes consume ")
           + StatisticsFormat::tablePercent(fraction(double(tableTotal), double(overall))) + QStringLiteral(" (")
           + StatisticsFormat::byteCount(tableTotal) + QStringLiteral(") of the overall size (")
           + StatisticsFormat::byteCount(overall) + QStringLiteral(").");
}

std::optional<QString> TableStatsTexts::packingEfficiency(const QList<DBAggregateStats> &stats)
{
    // Index rows are skipped, and the first table row decides the result.
    for (const DBAggregateStats &row : stats) {
        if (!row.isTable)
            continue;
        // A row of 4096 bytes with 1024 unused has 3072 in use, which is 0.75 or "75%".
        const double efficiency = fraction(double(row.pgSize - row.unused), double(row.pgSize));
        return QStringLiteral("Packing efficiency of table data: %1.").arg(StatisticsFormat::tablePercent(efficiency));
    }
    return std::nullopt;
}
