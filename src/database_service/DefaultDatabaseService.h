#pragma once

#include "ConnectionConfiguration.h"
#include "DatabaseConfiguration.h"
#include "DatabaseID.h"
#include "DatabaseService.h"
#include "DatabaseServiceLimits.h"
#include "DatabaseWorker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>

class DatabaseContext;

// The service of one database file. Created by DatabaseServiceFactory on the
// GUI thread and used there; its connection lives on its own worker thread
// (DatabaseWorker). Results are built on the worker and handed to the GUI
// thread complete.
class DefaultDatabaseService : public QObject,
                               public DatabaseService,
                               public std::enable_shared_from_this<DefaultDatabaseService> {
    Q_OBJECT
public:
    // Opens the file of `context` (never creating it) with its connection
    // configuration. Throws DatabaseServiceError::databaseNotAccessible,
    // carrying the reason, when the file cannot be opened (missing, a folder,
    // not a regular file, not readable, refused by SQLite); never waits for a
    // lock. The journal mode of the database configuration is set afterwards
    // on the worker, without the caller waiting; a failure there is logged.
    [[nodiscard]] static std::shared_ptr<DefaultDatabaseService> open(const DatabaseContext &context,
                                                                      std::shared_ptr<const DatabaseServiceLimits> limits);
    ~DefaultDatabaseService() override;

    [[nodiscard]] DatabaseID id() const override { return id_; }
    [[nodiscard]] std::variant<bool, DatabaseServiceError> isReadOnly() const override;

    [[nodiscard]] QFuture<bool> isValid() override;
    [[nodiscard]] bool autocommit() const override;
    [[nodiscard]] std::shared_ptr<DatabaseMetadataService> metadata() override;
    [[nodiscard]] QFuture<std::optional<QString>> journalMode() override;
    [[nodiscard]] QFuture<void> commit() override;
    [[nodiscard]] QFuture<void> rollback() override;
    [[nodiscard]] OperationFuture execute(const QString &sql, ExecuteMode mode, std::stop_token stop = {}) override;
    [[nodiscard]] OperationFuture executeInTransaction(const QString &sql, std::stop_token stop = {}) override;
    [[nodiscard]] OperationFuture executeInTransaction(std::shared_ptr<const std::string> utf8Sql,
                                                       std::stop_token stop = {}) override;
    [[nodiscard]] OperationFuture selectAll(const QString &table, std::optional<std::int64_t> limit = {},
                                            std::optional<SelectOrder> order = {},
                                            std::stop_token stop = {}) override;
    [[nodiscard]] QFuture<void> initNewDatabase() override;
    // Fails with DatabaseServiceError::unexpectedResult, keeping the
    // connection and its configuration, while a transaction is open.
    [[nodiscard]] QFuture<void> reconnect(const ConnectionConfiguration &configuration) override;
    // Stops what runs, closes the connection and waits for that on the
    // caller's thread; never for a lock: a statement waiting for one gives
    // up, and the optimizing of statistics is skipped when the database is
    // busy.
    void close() override;

    [[nodiscard]] bool isClosed() const noexcept { return closed_; }
    [[nodiscard]] ConnectionConfiguration connectionConfiguration() const;
    // The worker that owns the connection, for the metadata service's
    // queries. Stays valid while the service lives.
    [[nodiscard]] DatabaseWorker &worker() const noexcept { return *worker_; }
    // The file the service opened.
    [[nodiscard]] const QString &path() const noexcept { return path_; }

    // Lifts the row limit of queries, for measuring only.
    void setRowLimitForBenchmark(std::int64_t rows) noexcept { rowLimit_ = rows; }

private:
    DefaultDatabaseService(const DatabaseContext &context, std::shared_ptr<const DatabaseServiceLimits> limits);

    // Runs `job(connection, stop)` with a stop token that fires on `stop` or
    // on close, and hands the finished result over to this object's thread.
    // Without a connection the future fails with connectionNotAvailable, or,
    // with `emptyWithoutConnection`, answers a result with no statement result.
    template <class Job>
    OperationFuture runOperation(Job job, std::stop_token stop, bool emptyWithoutConnection = false);
    [[nodiscard]] std::int64_t memoryBudget() const;
    // Queues the setting of the configured journal mode, if any.
    void queueJournalMode();
    void handOver(SQLOperationResult &operation) const;

    const DatabaseID id_;
    const QString path_;
    const DatabaseConfiguration databaseConfig_;
    const std::shared_ptr<const DatabaseServiceLimits> limits_;
    QThread *const home_;

    // Written on the worker by open/reconnect, read on the GUI thread.
    mutable std::mutex configurationMutex_;
    ConnectionConfiguration connectionConfig_;

    std::shared_ptr<DatabaseMetadataService> metadata_;
    std::stop_source closing_;
    std::atomic<std::int64_t> rowLimit_;
    bool closed_ = false;
    std::unique_ptr<DatabaseWorker> worker_;
};
