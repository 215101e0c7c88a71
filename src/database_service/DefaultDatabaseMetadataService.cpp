#include "DefaultDatabaseMetadataService.h"

#include "DatabaseServiceError.h"
#include "DatabaseWorker.h"
#include "DefaultDatabaseService.h"
#include "MetadataReader.h"
#include "SQLiteInformation.h"

#include <QPromise>

#include <sqlite3.h>

#include <exception>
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

template <class Read>
auto onWorker(DatabaseWorker &worker, Read read)
{
    return worker.run([read = std::move(read)](SqliteConnection &connection) {
        const MetadataReader reader(connection);
        return read(reader);
    });
}

} // namespace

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
    return onWorker(statisticsService()->worker(), [limit](const MetadataReader &reader) { return reader.topObjectStats(limit); });
}

QFuture<QList<DBAggregateStats>> DefaultDatabaseMetadataService::objectStats(const QString &table)
{
    return onWorker(statisticsService()->worker(), [table](const MetadataReader &reader) { return reader.objectStats(table); });
}

QFuture<DBGlobalStats> DefaultDatabaseMetadataService::globalStats()
{
    return onWorker(statisticsService()->worker(), [](const MetadataReader &reader) { return reader.globalStats(); });
}
