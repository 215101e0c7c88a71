/*
 * Turns per-object size rows into pie slices and works out the slice for whatever those rows leave
 * over. Both slice makers share one helper and differ only in the sub-label. The remainder is
 * found by summing the same rows and comparing the sum with the global total, so pass it the rows
 * that are charted.
 */
#include "ChartSlices.h"

#include "PieChartColors.h"
#include "StatisticsFormat.h"

#include "project/AppColor.h"

namespace {

QList<SliceData> slices(const QList<DBAggregateStats> &stats, bool withByteCounts)
{
    const QList<QColor> &colors = pieChartColors();
    QList<SliceData> result;
    result.reserve(stats.size());
    for (qsizetype i = 0; i < stats.size(); ++i) {
        const DBAggregateStats &row = stats.at(i);
        SliceData slice;
        slice.id = QUuid::createUuid();
        slice.val = double(row.pgSize);
        // Colours repeat once the palette runs out: with 21 colours, row 21 gets colour 0 again.
        // The palette must not be empty, or the modulo divides by zero.
        slice.color = colors.at(i % colors.size());
        slice.label = row.name;
        if (withByteCounts)
            slice.subLabel = StatisticsFormat::byteCount(row.pgSize);
        slice.type = row.isTable ? ObjectType::table : ObjectType::index;
        result.append(slice);
    }
    return result;
}

} // namespace

QList<SliceData> ChartSlices::makeChartSlices(const QList<DBAggregateStats> &stats)
{
    return slices(stats, true);
}

QList<SliceData> ChartSlices::makeSlices(const QList<DBAggregateStats> &stats)
{
    return slices(stats, false);
}

qsizetype ChartSlices::objectCount(const SchemaInformation &schema)
{
    return (schema.tables ? schema.tables->size() : 0) + (schema.indexes ? schema.indexes->size() : 0);
}

std::optional<SliceData> ChartSlices::remainderSlice(const QList<DBAggregateStats> &chartStats,
                                                     const std::optional<DBGlobalStats> &global)
{
    const qint64 shown = totalPageBytes(chartStats);
    // With a total of 10000 bytes and 8192 shown, the slice is worth 1808; at 10000 shown or more
    // there is none, so a zero or negative slice cannot arise here.
    if (!global || shown >= global->pgSize)
        return std::nullopt;
    return otherSlice(global->pgSize, shown);
}

SliceData ChartSlices::otherSlice(qint64 totalBytes, qint64 shownBytes)
{
    SliceData slice;
    slice.id = QUuid::createUuid();
    slice.val = double(totalBytes - shownBytes);
    slice.color = AppColor::standardGray();
    slice.label = remainderLabel;
    return slice;
}

qint64 ChartSlices::totalPageBytes(const QList<DBAggregateStats> &stats)
{
    qint64 total = 0;
    for (const DBAggregateStats &row : stats)
        total += row.pgSize;
    return total;
}
