/*
 * Serves a fixed list of table and index figures to a Qt view, one row per entry. data() chooses
 * by column first and by role second, and a pair it does not handle falls through to an empty
 * QVariant. The figures have no setter, so new ones need a new model. The test in opensSchema
 * decides which rows show a magnifier and, through hasSchemaLink, which ones can be followed.
 */
#include "DatabaseTableStatsModel.h"

#include "StatisticsFormat.h"

#include "project/AppSymbol.h"
#include "widgets/SymbolIcon.h"

DatabaseTableStatsModel::DatabaseTableStatsModel(QList<DBAggregateStats> stats, QMap<QString, qint64> counts,
                                                 QObject *parent)
    : QAbstractTableModel(parent)
    , m_stats(std::move(stats))
    , m_counts(std::move(counts))
{
}

int DatabaseTableStatsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_stats.size());
}

int DatabaseTableStatsModel::columnCount(const QModelIndex &parent) const
{
    // The enum's last entry, equal to 6 because counting starts at 0; a new column has to go
    // before it.
    return parent.isValid() ? 0 : columnCount_;
}

QVariant DatabaseTableStatsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_stats.size())
        return {};
    const DBAggregateStats &row = m_stats.at(index.row());
    switch (index.column()) {
    case kindColumn:
        if (role == Qt::DecorationRole)
            return symbolIcon(row.isTable ? AppSymbol::table : AppSymbol::document);
        break;
    case nameColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return row.name;
        break;
    case schemaColumn:
        if (role == Qt::DecorationRole && opensSchema(row))
            return symbolIcon(QStringLiteral("magnifyingglass.circle"));
        break;
    case rowsColumn:
        // Counts are kept per table name: indexes have none.
        if (role == Qt::DisplayRole && m_counts.contains(row.name))
            return QString::number(m_counts.value(row.name));
        break;
    case pagesColumn:
        if (role == Qt::DisplayRole)
            return QString::number(row.totalPagesUsed);
        break;
    case bytesColumn:
        if (role == Qt::DisplayRole)
            return StatisticsFormat::byteCount(row.pgSize);
        if (role == Qt::ToolTipRole)
            return StatisticsFormat::groupedBytes(row.pgSize);
        break;
    default:
        break;
    }
    return {};
}

QVariant DatabaseTableStatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case nameColumn:
        return tr("Name");
    case rowsColumn:
        return tr("Rows");
    case pagesColumn:
        return tr("Total pages used");
    case bytesColumn:
        return tr("Btree storage space used");
    default:
        // The two icon columns have no title.
        return QString();
    }
}

// SQLite knows its schema table under both names and ignores case in table names, so Sqlite_Master
// is ruled out as well.
bool DatabaseTableStatsModel::opensSchema(const DBAggregateStats &row)
{
    return row.isTable && row.name.compare(QLatin1String("sqlite_schema"), Qt::CaseInsensitive) != 0 &&
           row.name.compare(QLatin1String("sqlite_master"), Qt::CaseInsensitive) != 0;
}
