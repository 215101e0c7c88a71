#include "DefaultDatabaseMetadataService.h"

#include "DatabaseServiceError.h"
#include "DatabaseWorker.h"
#include "DefaultDatabaseService.h"
#include "MetadataReader.h"
#include "SQLiteInformation.h"

#include <QPromise>

#include <sqlite3.h>

#include <exception>
#include <mutex>
#include <utility>
#include <vector>
#include <type_traits>

namespace {

template <class T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return future;
}

using SharedOutline = std::shared_ptr<const SchemaOutline>;

template <class Read>
auto onWorker(DatabaseWorker &worker, Read read)
{
    return worker.run([read = std::move(read)](SqliteConnection &connection) {
        const MetadataReader reader(connection);
        return read(reader);
    });
}

// As onWorker, in the worker's background queue: the read yields to work
// queued meanwhile and runs again after it.
template <class Read>
auto inBackground(DatabaseWorker &worker, Read read)
{
    return worker.runInBackground([read = std::move(read)](SqliteConnection *connection) {
        if (!connection)
            throw DatabaseServiceError::connectionNotAvailable();
        const MetadataReader reader(*connection);
        return read(reader);
    });
}

} // namespace

// One read of the schema outline. The GUI thread makes it and keeps it as
// the last read; its steps run on the worker one after another and touch the
// rest. `result` and `version` are set before the future finishes.
struct DefaultDatabaseMetadataService::OutlineRead {
    // Every caller gets a future of its own (a future takes one
    // continuation); all are answered together.
    std::mutex mutex;
    std::vector<std::shared_ptr<QPromise<SharedOutline>>> waiters;
    bool answered = false;

    // A new future answered with the read, or nothing once it is answered.
    std::optional<QFuture<SharedOutline>> join()
    {
        const std::lock_guard lock(mutex);
        if (answered)
            return std::nullopt;
        auto promise = std::make_shared<QPromise<SharedOutline>>();
        promise->start();
        waiters.push_back(promise);
        return promise->future();
    }

    template <class Answer>
    void answer(Answer give)
    {
        std::vector<std::shared_ptr<QPromise<SharedOutline>>> all;
        {
            const std::lock_guard lock(mutex);
            answered = true;
            all.swap(waiters);
        }
        for (const auto &promise : all) {
            give(*promise);
            promise->finish();
        }
    }

    // The outline of the read before, answered again while the schema
    // version is still the one it was read at.
    SharedOutline previous;
    qint64 previousVersion = 0;

    std::optional<qint64> version; // the version the steps so far read
    std::shared_ptr<SchemaOutline> outline;
    std::optional<StoredTableNames> names;
    QHash<QString, TableInfo> definitions;
    QStringList tables;
    QStringList indexes;
    qsizetype done = 0; // tables, then indexes, whose details are in

    SharedOutline result;

    void finish(const SharedOutline &value, qint64 at)
    {
        result = value;
        version = at;
        answer([&value](QPromise<SharedOutline> &promise) { promise.addResult(value); });
    }

    // Starts over at `at`: the object lists now, their details in later
    // steps. Nothing changes unless every read succeeds, so a step that
    // failed or yielded runs again from the same state.
    void begin(const MetadataReader &reader, qint64 at)
    {
        auto started = std::make_shared<SchemaOutline>();
        started->schema = reader.schemaInformation(false);
        StoredTableNames storedNames = reader.storedTableNames();
        QHash<QString, TableInfo> read = reader.tableDefinitions();
        tables.clear();
        for (const TableMeta &table : started->schema.tables.value_or(QList<TableMeta>()))
            tables.append(table.name);
        indexes.clear();
        for (const IndexMeta &index : started->schema.indexes.value_or(QList<IndexMeta>()))
            indexes.append(index.name);
        outline = std::move(started);
        names.emplace(std::move(storedNames));
        definitions = std::move(read);
        done = 0;
        version = at;
    }

    // Reads the details of the next few objects. `done` moves on only once
    // they are all read; reading them again replaces their entries.
    void readSome(const MetadataReader &reader)
    {
        if (done < tables.size()) {
            const QStringList some = tables.mid(done, outlineStep);
            reader.readTables(some, definitions, *names, *outline);
            done += some.size();
            return;
        }
        const QStringList some = indexes.mid(done - tables.size(), outlineStep);
        reader.readIndexes(some, *outline);
        done += some.size();
    }

    [[nodiscard]] bool complete() const { return done >= tables.size() + indexes.size(); }

    // One step on the worker; queues the next one until the read is complete.
    static void step(const std::shared_ptr<OutlineRead> &read, DatabaseWorker *worker, SqliteConnection *connection)
    {
        try {
            if (!connection || worker->isClosing())
                throw DatabaseServiceError::connectionNotAvailable();
            const MetadataReader reader(*connection);
            const qint64 now = reader.schemaVersion();
            if (read->version != now) {
                if (read->previous && read->previousVersion == now) {
                    read->finish(read->previous, now);
                    return;
                }
                read->begin(reader, now);
            } else {
                read->readSome(reader);
            }
            if (read->complete()) {
                read->definitions.clear();
                read->finish(std::exchange(read->outline, nullptr), now);
                return;
            }
            worker->runInBackground([read, worker](SqliteConnection *next) { step(read, worker, next); });
        } catch (...) {
            // The worker runs a yielded step again; nobody is answered yet.
            if (worker->currentJobYielded())
                throw;
            const std::exception_ptr failure = std::current_exception();
            read->answer([&failure](QPromise<SharedOutline> &promise) { promise.setException(failure); });
        }
    }
};

DefaultDatabaseMetadataService::DefaultDatabaseMetadataService(const std::shared_ptr<DefaultDatabaseService> &service)
    : id_(service->id())
    , service_(service)
{
}

std::variant<bool, DatabaseServiceError> DefaultDatabaseMetadataService::isReadOnly() const
{
    if (const auto service = service_.lock())
        return service->isReadOnly();
    return DatabaseServiceError::connectionNotAvailable();
}

template <class Read>
auto DefaultDatabaseMetadataService::query(Read read)
{
    using Result = std::invoke_result_t<Read, const MetadataReader &>;
    const std::shared_ptr<DefaultDatabaseService> service = service_.lock();
    if (!service)
        return failedFuture<Result>(std::make_exception_ptr(DatabaseServiceError::connectionNotAvailable()));
    return onWorker(service->worker(), std::move(read));
}

std::shared_ptr<DefaultDatabaseService> DefaultDatabaseMetadataService::statisticsService() const
{
    if (sqlite3_compileoption_used("ENABLE_DBSTAT_VTAB") != 1)
        throw DatabaseServiceError::compiletimeOptionMissing(QStringLiteral("ENABLE_DBSTAT_VTAB is required"));
    // A connection lost by a failed reconnect shows in the future instead.
    std::shared_ptr<DefaultDatabaseService> service = service_.lock();
    if (!service || service->isClosed())
        throw DatabaseServiceError::connectionNotAvailable();
    return service;
}

QFuture<SchemaInformation> DefaultDatabaseMetadataService::schemaInformation(bool includeInternal)
{
    return query([includeInternal](const MetadataReader &reader) { return reader.schemaInformation(includeInternal); });
}

QFuture<SharedOutline> DefaultDatabaseMetadataService::schemaOutline()
{
    const std::shared_ptr<DefaultDatabaseService> service = service_.lock();
    if (!service)
        return failedFuture<SharedOutline>(std::make_exception_ptr(DatabaseServiceError::connectionNotAvailable()));
    if (outline_) {
        if (auto joined = outline_->join())
            return *joined;
    }
    auto read = std::make_shared<OutlineRead>();
    // Answered, so its outline and version are no longer written.
    if (outline_ && outline_->result) {
        read->previous = outline_->result;
        read->previousVersion = *outline_->version;
    }
    QFuture<SharedOutline> future = *read->join();
    outline_ = read;
    DatabaseWorker *worker = &service->worker();
    worker->runInBackground([read, worker](SqliteConnection *connection) { OutlineRead::step(read, worker, connection); });
    return future;
}

QFuture<TableInfo> DefaultDatabaseMetadataService::tableInfo(const QString &table)
{
    return query([table](const MetadataReader &reader) { return reader.tableInfo(table); });
}

QFuture<QList<IndexColumnInfo>> DefaultDatabaseMetadataService::indexColumns(const QString &index)
{
    return query([index](const MetadataReader &reader) { return reader.indexColumns(index); });
}

QFuture<QList<IndexInfo>> DefaultDatabaseMetadataService::indexList(const QString &table)
{
    return query([table](const MetadataReader &reader) { return reader.indexList(table); });
}

QFuture<References> DefaultDatabaseMetadataService::references()
{
    return query([](const MetadataReader &reader) { return reader.references(); });
}

QFuture<QList<ForeignKeyViolation>> DefaultDatabaseMetadataService::foreignKeyCheck(const QString &table)
{
    return query([table](const MetadataReader &reader) { return reader.foreignKeyCheck(table); });
}

QFuture<qint64> DefaultDatabaseMetadataService::rowCount(const QString &table)
{
    return query([table](const MetadataReader &reader) { return reader.rowCount(table); });
}

QFuture<ObjectDefinition> DefaultDatabaseMetadataService::objectDefinition(const QString &name)
{
    return query([name](const MetadataReader &reader) { return reader.objectDefinition(name); });
}

QFuture<QStringList> DefaultDatabaseMetadataService::pragmaList()
{
    return query([](const MetadataReader &reader) { return reader.pragmaList(); });
}

QFuture<QMap<QString, qint64>> DefaultDatabaseMetadataService::tableSchemas()
{
    return query([](const MetadataReader &reader) { return reader.tableSchemas(); });
}

std::optional<QString> DefaultDatabaseMetadataService::sqliteVersion() const
{
    return SQLiteInformation::version();
}

QFuture<qint64> DefaultDatabaseMetadataService::maxPageCount()
{
    return query([](const MetadataReader &reader) { return reader.maxPageCount(); });
}

QFuture<qint64> DefaultDatabaseMetadataService::pageCount()
{
    return query([](const MetadataReader &reader) { return reader.pageCount(); });
}

QFuture<ForeignKeySupport> DefaultDatabaseMetadataService::foreignKeySupport()
{
    return query([](const MetadataReader &reader) { return reader.foreignKeySupport(); });
}

QFuture<QList<DBAggregateStats>> DefaultDatabaseMetadataService::topObjectStats(std::optional<qint64> limit)
{
    return inBackground(statisticsService()->worker(), [limit](const MetadataReader &reader) { return reader.topObjectStats(limit); });
}

QFuture<QList<DBAggregateStats>> DefaultDatabaseMetadataService::objectStats(const QString &table)
{
    return inBackground(statisticsService()->worker(), [table](const MetadataReader &reader) { return reader.objectStats(table); });
}

QFuture<DBGlobalStats> DefaultDatabaseMetadataService::globalStats()
{
    return inBackground(statisticsService()->worker(), [](const MetadataReader &reader) { return reader.globalStats(); });
}

QFuture<qint64> DefaultDatabaseMetadataService::pageBytesInTrees()
{
    return query([](const MetadataReader &reader) { return reader.pageBytesInTrees(); });
}
