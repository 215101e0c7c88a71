#pragma once

#include "DatabaseMetadataService.h"

#include <memory>

class DefaultDatabaseService;

// The metadata service of one DefaultDatabaseService. It holds the service
// weakly: once the service has gone or closed its connection, every call fails
// with connectionNotAvailable. Called on the service's (GUI) thread; the
// queries run on the service's worker, after the work queued before them,
// except the schema outline and the dbstat figures: they wait in the worker's
// background queue and yield to any other work.
class DefaultDatabaseMetadataService : public DatabaseMetadataService {
public:
    explicit DefaultDatabaseMetadataService(const std::shared_ptr<DefaultDatabaseService> &service);

    [[nodiscard]] DatabaseID id() const override { return id_; }
    [[nodiscard]] std::variant<bool, DatabaseServiceError> isReadOnly() const override;

    [[nodiscard]] QFuture<SchemaInformation> schemaInformation(bool includeInternal) override;
    [[nodiscard]] QFuture<std::shared_ptr<const SchemaOutline>> schemaOutline() override;
    [[nodiscard]] QFuture<TableInfo> tableInfo(const QString &table) override;
    [[nodiscard]] QFuture<QList<IndexColumnInfo>> indexColumns(const QString &index) override;
    [[nodiscard]] QFuture<QList<IndexInfo>> indexList(const QString &table) override;
    [[nodiscard]] QFuture<References> references() override;
    [[nodiscard]] QFuture<QList<ForeignKeyViolation>> foreignKeyCheck(const QString &table) override;
    [[nodiscard]] QFuture<qint64> rowCount(const QString &table) override;
    [[nodiscard]] QFuture<ObjectDefinition> objectDefinition(const QString &name) override;
    [[nodiscard]] QFuture<QStringList> pragmaList() override;
    [[nodiscard]] QFuture<QMap<QString, qint64>> tableSchemas() override;

    [[nodiscard]] std::optional<QString> sqliteVersion() const override;
    [[nodiscard]] QFuture<qint64> maxPageCount() override;
    [[nodiscard]] QFuture<qint64> pageCount() override;
    [[nodiscard]] QFuture<ForeignKeySupport> foreignKeySupport() override;

    [[nodiscard]] QFuture<QList<DBAggregateStats>> topObjectStats(std::optional<qint64> limit) override;
    [[nodiscard]] QFuture<QList<DBAggregateStats>> objectStats(const QString &table) override;
    [[nodiscard]] QFuture<DBGlobalStats> globalStats() override;
    [[nodiscard]] QFuture<qint64> pageBytesInTrees() override;

    // Tables or indexes whose details one step of schemaOutline reads.
    static constexpr qsizetype outlineStep = 50;

private:
    struct OutlineRead;

    // Runs `read(MetadataReader &)` on the worker.
    template <class Read>
    auto query(Read read);
    // The service, once dbstat and a connection are known to be there;
    // throws otherwise.
    [[nodiscard]] std::shared_ptr<DefaultDatabaseService> statisticsService() const;

    DatabaseID id_;
    std::weak_ptr<DefaultDatabaseService> service_;
    // The last outline read, shared with the worker; its future is finished
    // once the read is.
    std::shared_ptr<OutlineRead> outline_;
};
