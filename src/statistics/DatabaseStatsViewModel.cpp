/*
 * Loads a database's statistics through a chain of asynchronous reads and releases them to the
 * view as one set. load() creates a PendingLoad and raises a generation number; loadStep requests
 * one read, awaitStep defers its answer to the event loop, and takeStep stores it and moves on,
 * until publish copies everything into the members and emits. A new limit takes a shorter path
 * through reloadChart, which has its own generation number. The two numbers let a late answer be
 * recognised and dropped once a newer request has overtaken it.
 */
#include "DatabaseStatsViewModel.h"

#include "FutureAnswer.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"

// Collects the answers of one load apart from the members, so a failed or overtaken load leaves
// the displayed figures alone. It also holds the service, so that all steps ask the same one, and
// the limit as it was at the start.
struct DatabaseStatsViewModel::PendingLoad
{
    std::shared_ptr<DatabaseMetadataService> metadata;
    Limit limit = Limit::ten;
    // The case loadStep runs next; raised after each stored answer, or directly when a step is
    // skipped.
    int step = 0;
    QList<DBAggregateStats> chartStats;
    QList<DBAggregateStats> allStats;
    // Still empty after step 0 when there were no objects, which is what makes step 1 ask the
    // service.
    std::optional<DBGlobalStats> global;
    SchemaInformation schema;
    QMap<QString, qint64> tableCount;
};

namespace {

// The file's totals: the sums over every object's figures.
DBGlobalStats totalsOf(const QList<DBAggregateStats> &stats)
{
    // Rows with a pgSize of 4096 and 8192 give 12288; the other two fields add up the same way.
    DBGlobalStats totals{0, 0, 0};
    for (const DBAggregateStats &row : stats) {
        totals.pgSize += row.pgSize;
        totals.unused += row.unused;
        totals.payload += row.payload;
    }
    return totals;
}

} // namespace

std::optional<DatabaseStatsViewModel::Limit> DatabaseStatsViewModel::limitFromRawValue(int value)
{
    // Checks against allLimits(), so a new enum value is accepted only once it is listed there: 10
    // gives ten, 7 gives nothing.
    for (const Limit limit : allLimits())
        if (int(limit) == value)
            return limit;
    return std::nullopt;
}

// Wraps the registry in a MetadataSource that resolves the database's context at each call, so a
// load after a context change reaches the matching service. The database is copied, not moved,
// into the delegated call because the lambda's capture reads it too and argument order is
// unspecified.
DatabaseStatsViewModel::DatabaseStatsViewModel(std::shared_ptr<Database> database,
                                               std::weak_ptr<DatabaseServiceRegistry> registry, QObject *parent)
    : DatabaseStatsViewModel(database,
                             [registry = std::move(registry), weakDatabase = std::weak_ptr<Database>(database)]()
                                 -> std::shared_ptr<DatabaseMetadataService> {
                                 const auto live = registry.lock();
                                 const auto database = weakDatabase.lock();
                                 if (!live || !database)
                                     return nullptr;
                                 const auto service = live->service(*database->databaseContext());
                                 return service ? service->metadata() : nullptr;
                             },
                             parent)
{
}

DatabaseStatsViewModel::DatabaseStatsViewModel(std::shared_ptr<Database> database, MetadataSource metadataSource,
                                               QObject *parent)
    : QObject(parent)
    , m_database(std::move(database))
    , m_metadataSource(std::move(metadataSource))
{
    for (const QString &name : {AppNotifications::databaseContextChanged, AppNotifications::databaseSizeMightHaveChanged,
                                AppNotifications::schemaMightHaveChanged, AppNotifications::journalModeChanged})
        m_observers.push_back(NotificationCenter::instance().observe(
            name, this, [this](const Notification &notification) { handleChangeNotification(notification); }));
}

DatabaseStatsViewModel::~DatabaseStatsViewModel() = default;

std::shared_ptr<DatabaseMetadataService> DatabaseStatsViewModel::metadata() const
{
    // An empty source counts as having no service; calling it would throw.
    return m_metadataSource ? m_metadataSource() : nullptr;
}

void DatabaseStatsViewModel::setSelectedLimit(Limit limit)
{
    if (limit == m_selectedLimit)
        return;
    // Stored before the signal so that slots read the new limit, and so that a full load already
    // running notices the difference in publish.
    m_selectedLimit = limit;
    emit selectedLimitChanged();
    reloadChart(limit);
}

void DatabaseStatsViewModel::load()
{
    // Raised before the service is looked up: even a load that ends at once for want of a service
    // makes the answers of earlier loads stale.
    const quint64 generation = ++m_loadGeneration;
    setRefreshingData(true);
    auto pending = std::make_shared<PendingLoad>();
    pending->metadata = metadata();
    if (!pending->metadata) {
        setRefreshingData(false);
        return;
    }
    pending->limit = m_selectedLimit;
    loadStep(generation, pending);
}

// The reads run strictly one after the other, each queued on the worker once
// the one before has come back.
void DatabaseStatsViewModel::loadStep(quint64 generation, const std::shared_ptr<PendingLoad> &pending)
{
    DatabaseMetadataService &metadata = *pending->metadata;
    switch (pending->step) {
    case 0:
        // One scan of dbstat gives every object; the chart's top n and the
        // totals are taken from it.
        awaitStep(FutureAnswer::request([&] { return metadata.topObjectStats(std::nullopt); }), generation, pending,
                  [](PendingLoad &load, QList<DBAggregateStats> stats) {
                      // Takes the first rows, so it relies on the service returning the largest
                      // first. mid() stops at the end of the list: 7 objects with limit ten give
                      // all 7.
                      load.chartStats = stats.mid(0, qsizetype(load.limit));
                      if (!stats.isEmpty())
                          load.global = totalsOf(stats);
                      // Moved last, since the lines above still read the list.
                      load.allStats = std::move(stats);
                  });
        return;
    case 1:
        if (pending->global) {
            // No answer arrives for a skipped read, so takeStep cannot advance the step.
            ++pending->step;
            loadStep(generation, pending);
            return;
        }
        // No object at all: the service says why.
        awaitStep(FutureAnswer::request([&] { return metadata.globalStats(); }), generation, pending,
                  [](PendingLoad &load, DBGlobalStats global) { load.global = global; });
        return;
    case 2:
        awaitStep(FutureAnswer::request([&] { return metadata.schemaInformation(true); }), generation, pending,
                  [](PendingLoad &load, SchemaInformation schema) { load.schema = std::move(schema); });
        return;
    case 3:
        awaitStep(FutureAnswer::request([&] { return metadata.tableSchemas(); }), generation, pending,
                  [](PendingLoad &load, QMap<QString, qint64> counts) { load.tableCount = std::move(counts); });
        return;
    default:
        publish(*pending);
        return;
    }
}

// Store is the function that puts an answer of type T into the load. The lambdas hold pending by
// value, which keeps the load alive between steps; no member refers to it, so an abandoned load is
// freed with its last lambda.
template<typename T, typename Store>
void DatabaseStatsViewModel::awaitStep(QFuture<T> future, quint64 generation,
                                       const std::shared_ptr<PendingLoad> &pending, Store store)
{
    GuardedFuture(future).then(this, [this, generation, pending, store](QFuture<T> answer) {
        // An answer that was in before this continuation was attached comes
        // back at once, inside the call that asked for it; it waits for the
        // event loop instead, so that load() returns with the load under way.
        QMetaObject::invokeMethod(
            this, [this, generation, pending, store, answer] { takeStep(answer, generation, pending, store); },
            Qt::QueuedConnection);
    });
}

template<typename T, typename Store>
void DatabaseStatsViewModel::takeStep(QFuture<T> answer, quint64 generation,
                                      const std::shared_ptr<PendingLoad> &pending, Store store)
{
    if (generation != m_loadGeneration)
        return; // a newer load has started; its answers count
    QString error;
    std::optional<T> value = FutureAnswer::take(answer, error);
    // Only the newest load gets this far, so the flag lowered here is its own. The answers
    // gathered so far are discarded.
    if (!value) {
        fail(error);
        setRefreshingData(false);
        return;
    }
    store(*pending, std::move(*value));
    ++pending->step;
    loadStep(generation, pending);
}

void DatabaseStatsViewModel::publish(const PendingLoad &loaded)
{
    // A chart reload for another limit has been asked for since this load
    // began: its figures, not these, belong to the chart.
    if (loaded.limit == m_selectedLimit) {
        m_chartStats = loaded.chartStats;
        // Drops a chart reload still on its way. If the limit goes from ten to twenty and back
        // during a load for ten, this load's figures fit, and the later answer is not needed.
        ++m_chartGeneration;
    }
    m_allStats = loaded.allStats;
    m_global = loaded.global;
    m_schema = loaded.schema;
    m_tableCount = loaded.tableCount;
    // Signals start only after all members are set, because a slot for the chart figures also
    // reads schema and totals.
    if (loaded.limit == m_selectedLimit)
        emit chartStatsChanged();
    emit statisticsChanged();
    if (m_errorMessage) {
        m_errorMessage.reset();
        emit errorMessageChanged();
    }
    setRefreshingData(false);
}

void DatabaseStatsViewModel::reloadChart(Limit limit)
{
    // Raised even if no service is found, so an answer for the previous limit can no longer reach
    // the chart.
    const quint64 generation = ++m_chartGeneration;
    const auto metadata = this->metadata();
    if (!metadata)
        return;
    GuardedFuture(FutureAnswer::request([&] { return metadata->topObjectStats(qint64(limit)); }))
        .then(this, [this, generation](QFuture<QList<DBAggregateStats>> answer) {
            if (generation != m_chartGeneration)
                return;
            QString error;
            if (auto stats = FutureAnswer::take(answer, error)) {
                m_chartStats = std::move(*stats);
                emit chartStatsChanged();
            } else {
                // The previous chart figures stay in place beside the error.
                fail(error);
            }
        });
}

void DatabaseStatsViewModel::fail(const QString &error)
{
    m_errorMessage = error;
    emit errorMessageChanged();
}

void DatabaseStatsViewModel::setRefreshingData(bool refreshing)
{
    // A load started while another runs emits nothing, so listeners see one start and, when the
    // newest load ends, one finish.
    if (refreshing == m_refreshingData)
        return;
    m_refreshingData = refreshing;
    emit refreshingDataChanged();
}

void DatabaseStatsViewModel::handleChangeNotification(const Notification &notification)
{
    const QVariant id = notification.userInfo.value(AppNotifications::databaseIdKey);
    // Ignores a notification whose id is missing or of another type; the exact type test rules out
    // a converted value.
    if (!m_database || id.metaType() != QMetaType::fromType<DatabaseID>())
        return;
    if (id.value<DatabaseID>() == m_database->databaseContext()->id())
        load();
}
