#pragma once

#include "database_service/DBAggregateStats.h"
#include "database_service/DBGlobalStats.h"
#include "database_service/NotificationObserver.h"
#include "database_service/SchemaInformation.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class DatabaseMetadataService;
class DatabaseServiceRegistry;
struct Notification;

// The statistics of one database for its statistics window: the largest
// tables and indexes for the chart, every table and index for the table, the
// file's totals, the schema lists (SQLite's own objects included) and the row
// count of each table.
//
// A full load reads them one after the other on the database service's
// worker and publishes all five together when the last has arrived; a
// failure publishes nothing and keeps the last figures. Only the newest load
// may publish: an answer to an older one is dropped, so neither its figures
// nor its end reach the window. A good full load clears the last error.
// Changing the "Top n" limit reloads the chart's figures alone.
//
// Reloads itself on "DatabaseContextChanged", "DatabaseSizeMightHaveChanged",
// "SchemaMightHaveChanged" and "JournalModeChanged" for its own database.
// The registry is held weakly. GUI thread.
class DatabaseStatsViewModel : public QObject
{
    Q_OBJECT

public:
    enum class Limit { five = 5, ten = 10, twenty = 20 };
    [[nodiscard]] static QList<Limit> allLimits() { return {Limit::five, Limit::ten, Limit::twenty}; }
    // 5, 10 or 20; nothing for any other number.
    [[nodiscard]] static std::optional<Limit> limitFromRawValue(int value);

    // Where the loads find the database's metadata service, asked afresh for
    // each load; null when there is none now.
    using MetadataSource = std::function<std::shared_ptr<DatabaseMetadataService>()>;

    // Loads through the registry's service for the database's current context.
    DatabaseStatsViewModel(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                           QObject *parent = nullptr);
    DatabaseStatsViewModel(std::shared_ptr<Database> database, MetadataSource metadataSource,
                           QObject *parent = nullptr);
    ~DatabaseStatsViewModel() override;

    [[nodiscard]] const std::optional<QList<DBAggregateStats>> &chartStats() const noexcept { return m_chartStats; }
    [[nodiscard]] const std::optional<QList<DBAggregateStats>> &allStats() const noexcept { return m_allStats; }
    [[nodiscard]] const std::optional<DBGlobalStats> &global() const noexcept { return m_global; }
    [[nodiscard]] const std::optional<SchemaInformation> &schema() const noexcept { return m_schema; }
    [[nodiscard]] const std::optional<QMap<QString, qint64>> &tableCount() const noexcept { return m_tableCount; }

    // True while the newest full load runs.
    [[nodiscard]] bool refreshingData() const noexcept { return m_refreshingData; }
    [[nodiscard]] Limit selectedLimit() const noexcept { return m_selectedLimit; }
    // Reloads the chart's figures when the limit changes.
    void setSelectedLimit(Limit limit);
    // The text of the last failure since the last good full load.
    [[nodiscard]] const std::optional<QString> &errorMessage() const noexcept { return m_errorMessage; }

    [[nodiscard]] const std::shared_ptr<Database> &database() const noexcept { return m_database; }
    // The metadata service of the database's current context, when the
    // registry is alive and hands out a service that has one.
    [[nodiscard]] std::shared_ptr<DatabaseMetadataService> metadata() const;

    // Starts a full load. Without a metadata service it ends at once,
    // changing nothing but the refreshing flag.
    void load();
    // Reloads the chart's figures for `limit`.
    void reloadChart(Limit limit);

signals:
    void chartStatsChanged();
    // The full load's figures (all but the chart's) have been replaced.
    void statisticsChanged();
    void refreshingDataChanged();
    void selectedLimitChanged();
    void errorMessageChanged();

private:
    struct PendingLoad;

    void loadStep(quint64 generation, const std::shared_ptr<PendingLoad> &pending);
    // Waits for one step's answer: stores it and goes on, or ends the load.
    template<typename T, typename Store>
    void awaitStep(QFuture<T> future, quint64 generation, const std::shared_ptr<PendingLoad> &pending, Store store);
    template<typename T, typename Store>
    void takeStep(QFuture<T> answer, quint64 generation, const std::shared_ptr<PendingLoad> &pending, Store store);
    void publish(const PendingLoad &loaded);
    void fail(const QString &error);
    void setRefreshingData(bool refreshing);
    void handleChangeNotification(const Notification &notification);

    std::shared_ptr<Database> m_database;
    MetadataSource m_metadataSource;
    std::optional<QList<DBAggregateStats>> m_chartStats;
    std::optional<QList<DBAggregateStats>> m_allStats;
    std::optional<DBGlobalStats> m_global;
    std::optional<SchemaInformation> m_schema;
    std::optional<QMap<QString, qint64>> m_tableCount;
    bool m_refreshingData = false;
    Limit m_selectedLimit = Limit::ten;
    std::optional<QString> m_errorMessage;
    quint64 m_loadGeneration = 0;
    quint64 m_chartGeneration = 0;
    std::vector<NotificationObserver> m_observers;
};
