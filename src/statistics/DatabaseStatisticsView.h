#pragma once

#include "DatabaseTableStatsView.h"

#include "schema/OpenSchemaWindow.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Database;
class DatabaseMetadataView;
class DatabaseServiceRegistry;
class DatabaseStatsViewModel;
class PieChart;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class Spinner;
class StatsLimitPicker;

// The content of a statistics window for one database: its name and file
// path, the last load's error, the file's facts above the table of every
// table and index, and beside them the chart of the largest ones with the
// "Top n" choice (offered from six tables and indexes on). The statistics
// load when the content is first shown and again on the model's own
// notifications. The registry is held weakly. GUI thread.
class DatabaseStatisticsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumContentWidth = 800;
    static constexpr int minimumContentHeight = 500;
    // From this many tables and indexes on the chart offers its "Top n" choice.
    static constexpr int pickerObjectCount = 6;

    DatabaseStatisticsView(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                           OpenSchemaWindow openSchemaWindow = {}, QWidget *parent = nullptr);

    [[nodiscard]] DatabaseStatsViewModel &viewModel() const noexcept { return *m_viewModel; }
    [[nodiscard]] DatabaseMetadataView &metadataView() const noexcept { return *m_metadataView; }
    // The statistics table once loaded, else null.
    [[nodiscard]] DatabaseTableStatsView *tableView() const { return m_tableView; }
    [[nodiscard]] PieChart &chart() const noexcept { return *m_chart; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] QWidget *makeHeader();
    void showRefreshing();
    void showError();
    void rebuildTable();
    void rebuildChart();

    std::shared_ptr<Database> m_database;
    OpenSchemaWindow m_openSchemaWindow;
    DatabaseStatsViewModel *m_viewModel;
    bool m_loadedOnce = false;
    Spinner *m_refreshing = nullptr;
    QWidget *m_errorBlock = nullptr;
    QLabel *m_error = nullptr;
    DatabaseMetadataView *m_metadataView;
    QVBoxLayout *m_leftColumn = nullptr;
    QWidget *m_tableProgress = nullptr;
    QPointer<DatabaseTableStatsView> m_tableView;
    QWidget *m_chartProgress = nullptr;
    QWidget *m_chartHeading = nullptr;
    StatsLimitPicker *m_picker = nullptr;
    PieChart *m_chart = nullptr;
};
