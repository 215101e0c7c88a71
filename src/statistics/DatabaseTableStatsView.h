#pragma once

#include "schema/OpenSchemaWindow.h"

#include "database_service/DBAggregateStats.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <memory>

class DatabaseMetadataService;
class DatabaseTableStatsModel;
class QTableView;

// The statistics window's table of every table and index with its row
// count, pages and bytes. A click on a table's magnifier opens the table's
// schema window, a new one each time. GUI thread.
class DatabaseTableStatsView : public QWidget
{
    Q_OBJECT

public:
    DatabaseTableStatsView(std::shared_ptr<DatabaseMetadataService> metadata, QList<DBAggregateStats> stats,
                           QMap<QString, qint64> counts, OpenSchemaWindow openSchemaWindow, QWidget *parent = nullptr);

    [[nodiscard]] QTableView &table() const noexcept { return *m_table; }
    [[nodiscard]] DatabaseTableStatsModel &model() const noexcept { return *m_model; }
    // What a click on the row's magnifier does.
    void openSchema(int row) const;

private:
    std::shared_ptr<DatabaseMetadataService> m_metadata;
    OpenSchemaWindow m_openSchemaWindow;
    DatabaseTableStatsModel *m_model;
    QTableView *m_table;
};
