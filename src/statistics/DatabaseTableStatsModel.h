#pragma once

#include "database_service/DBAggregateStats.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>

// The rows of the statistics table: every table and index with its kind,
// name, schema link (tables only), row count (tables only), pages and
// bytes, in the given order. GUI thread.
class DatabaseTableStatsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { kindColumn, nameColumn, schemaColumn, rowsColumn, pagesColumn, bytesColumn, columnCount_ };

    DatabaseTableStatsModel(QList<DBAggregateStats> stats, QMap<QString, qint64> counts, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    [[nodiscard]] const DBAggregateStats &stats(int row) const { return m_stats.at(row); }
    // Whether the row's schema link can be followed (a table's row).
    [[nodiscard]] bool hasSchemaLink(int row) const { return opensSchema(m_stats.at(row)); }
    // A table of the schema: SQLite's schema table is none, and has no
    // schema window.
    [[nodiscard]] static bool opensSchema(const DBAggregateStats &row);

private:
    QList<DBAggregateStats> m_stats;
    QMap<QString, qint64> m_counts;
};
