#include "DefaultDatabaseService.h"

#include "ConnectionSnapshot.h"
#include "DatabaseContext.h"
#include "DatabaseLogging.h"
#include "DatabaseServiceNotifications.h"
#include "DefaultDatabaseMetadataService.h"
#include "FileUtilities.h"
#include "NotificationCenter.h"
#include "QuoteIdentifier.h"
#include "ResultObject.h"
#include "StatementRunner.h"
#include "TransactionScript.h"

#include <sqlite3.h>

#include <QElapsedTimer>

#include <chrono>
#include <limits>

namespace {
using Clock = std::chrono::steady_clock;

// Opens `path` without creating it and applies the connection options. None
// of this takes a lock on the file, so it never waits for another process.
SqliteConnection openConnection(const QString &path, const ConnectionConfiguration &configuration)
{
    SqliteConnection::OpenOptions options;
    options.readOnly = configuration.connectionIsReadOnly;
    SqliteConnection connection = SqliteConnection::open(path, options);
    connection.setDefensive(configuration.enableDefensiveMode);
    connection.run(configuration.enableForeignKeys ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
    connection.run(configuration.trustedSchema ? "PRAGMA trusted_schema = ON" : "PRAGMA trusted_schema = OFF");
    return connection;
}

// Sets the configured journal mode. It needs the file's lock, so it runs as a
// job of its own that nobody waits for; a failure is logged.
void applyJournalMode(SqliteConnection &connection, const DatabaseConfiguration &databaseConfiguration)
{
    const QString mode = journalModePragmaValue(databaseConfiguration.journalMode);
    if (mode.isEmpty())
        return;
    try {
        connection.run("PRAGMA journal_mode = " + mode.toStdString());
    } catch (const SqliteError &error) {
        qCWarning(lcDatabase).noquote() << "Setting the journal mode failed:" << error.summary();
    }
}

// Lets `stop` and the service's close both stop one operation.
struct OperationStop {
    OperationStop(std::stop_token caller, std::stop_token closing)
        : fromCaller(std::move(caller), Request{&source})
        , fromClosing(std::move(closing), Request{&source})
    {
    }
    struct Request {
        std::stop_source *source;
        void operator()() const noexcept { source->request_stop(); }
    };
    std::stop_source source;
    std::stop_callback<Request> fromCaller;
    std::stop_callback<Request> fromClosing;
};
} // namespace

DefaultDatabaseService::DefaultDatabaseService(const DatabaseContext &context,
                                               std::shared_ptr<const DatabaseServiceLimits> limits)
    : id_(context.id())
    , path_(context.fileURL() ? context.fileURL()->toLocalFile() : QString())
    , databaseConfig_(context.databaseConfig())
    , limits_(std::move(limits))
    , home_(QThread::currentThread())
    , connectionConfig_(context.connectionConfig())
    , rowLimit_(StatementRunner::rowLimit)
    , worker_(std::make_unique<DatabaseWorker>())
{
}

std::shared_ptr<DefaultDatabaseService> DefaultDatabaseService::open(const DatabaseContext &context,
                                                                     std::shared_ptr<const DatabaseServiceLimits> limits)
{
    std::shared_ptr<DefaultDatabaseService> service(new DefaultDatabaseService(context, std::move(limits)));
    const QString path = service->path_;
    // Only a regular file that can be read is handed to SQLite: a FIFO or a
    // device would hold the worker (and everyone waiting on it) for ever.
    if (const auto problem = databaseFileProblem(path)) {
        qCDebug(lcDatabase) << "DefaultDatabaseService#open" << path << *problem;
        service->closed_ = true;
        throw DatabaseServiceError::databaseNotAccessible(*problem);
    }
    const ConnectionConfiguration configuration = service->connectionConfig_;
    // Waited for: opening and applying the options take no lock.
    QFuture<std::optional<QString>> opened =
        service->worker_->runWithSlot([=](std::optional<SqliteConnection> &slot) -> std::optional<QString> {
            try {
                slot.emplace(openConnection(path, configuration));
                return std::nullopt;
            } catch (const SqliteError &error) {
                qCWarning(lcDatabase).noquote() << "Opening a database failed:" << error.summary();
                qCDebug(lcDatabase) << "DefaultDatabaseService#open" << path;
                slot.reset();
                return QString::fromStdString(error.message());
            }
        });
    if (const std::optional<QString> failure = opened.result()) {
        service->closed_ = true;
        throw DatabaseServiceError::databaseNotAccessible(*failure);
    }
    service->queueJournalMode();
    return service;
}

void DefaultDatabaseService::queueJournalMode()
{
    if (journalModePragmaValue(databaseConfig_.journalMode).isEmpty())
        return;
    // Not waited for: the mode takes the file's lock, which another process
    // may hold for as long as it likes.
    (void)worker_->run([databaseConfiguration = databaseConfig_](SqliteConnection &connection) {
        applyJournalMode(connection, databaseConfiguration);
    });
}

DefaultDatabaseService::~DefaultDatabaseService()
{
    if (!closed_)
        close();
}

std::variant<bool, DatabaseServiceError> DefaultDatabaseService::isReadOnly() const
{
    if (!worker_->hasConnection())
        return DatabaseServiceError::connectionNotAvailable();
    return worker_->isReadOnly();
}

bool DefaultDatabaseService::autocommit() const
{
    return worker_->autocommit();
}

std::shared_ptr<DatabaseMetadataService> DefaultDatabaseService::metadata()
{
    // Made on first use and kept until a reconnect or close drops it; it holds
    // this service weakly. A closed service has none.
    if (!metadata_ && !closed_)
        metadata_ = std::make_shared<DefaultDatabaseMetadataService>(shared_from_this());
    return metadata_;
}

ConnectionConfiguration DefaultDatabaseService::connectionConfiguration() const
{
    const std::lock_guard lock(configurationMutex_);
    return connectionConfig_;
}

QFuture<bool> DefaultDatabaseService::isValid()
{
    return worker_->run([](SqliteConnection &connection) {
        // Opening never reads the file: a text file or a header followed by
        // garbage only shows once the header and the schema are read.
        for (const char *sql : {"PRAGMA schema_version", "SELECT count(*) FROM sqlite_schema"}) {
            try {
                SqliteStatement statement = connection.prepare(sql);
                const int rc = statement.step();
                if (rc != SQLITE_ROW)
                    throw connection.lastError(rc, sql);
            } catch (const SqliteError &error) {
                // A file another connection holds locked may well be sound.
                const int primary = error.code() & 0xff;
                if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                    return true;
                throw;
            }
        }
        return true;
    });
}

QFuture<std::optional<QString>> DefaultDatabaseService::journalMode()
{
    return worker_->runWithSlot([](std::optional<SqliteConnection> &slot) -> std::optional<QString> {
        if (!slot)
            return std::nullopt;
        try {
            const auto mode = slot->singleText("PRAGMA journal_mode");
            if (!mode)
                return std::nullopt;
            return QString::fromStdString(*mode).toLower();
        } catch (const SqliteError &) {
            return std::nullopt;
        }
    });
}

QFuture<void> DefaultDatabaseService::commit()
{
    return worker_->run([](SqliteConnection &connection) { connection.run("COMMIT TRANSACTION"); });
}

QFuture<void> DefaultDatabaseService::rollback()
{
    return worker_->run([](SqliteConnection &connection) { connection.run("ROLLBACK TRANSACTION"); });
}

std::int64_t DefaultDatabaseService::memoryBudget() const
{
    return limits_ ? limits_->resultSetMemorySizeLimit() : std::numeric_limits<std::int64_t>::max();
}

void DefaultDatabaseService::handOver(SQLOperationResult &operation) const
{
    // Runs on the worker, which made these objects: only it may move them.
    for (const auto &result : operation.results())
        result->moveToThread(home_);
    operation.moveToThread(home_);
}

template <class Job>
DatabaseService::OperationFuture DefaultDatabaseService::runOperation(Job job, std::stop_token stop,
                                                                      bool emptyWithoutConnection)
{
    auto stops = std::make_shared<OperationStop>(std::move(stop), closing_.get_token());
    const std::stop_token token = stops->source.get_token();
    return worker_->runOrWithout(
        [this, job = std::move(job), stops, token, emptyWithoutConnection](SqliteConnection *connection) {
            if (!connection && !emptyWithoutConnection)
                throw DatabaseServiceError::connectionNotAvailable();
            auto operation = makeResultObject<SQLOperationResult>();
            if (connection) {
                const auto started = Clock::now();
                job(*connection, token, *operation);
                operation->setMetadata(QueryMetadata{Clock::now() - started});
            }
            handOver(*operation);
            return operation;
        },
        token);
}

DatabaseService::OperationFuture DefaultDatabaseService::execute(const QString &sql, ExecuteMode mode,
                                                                 std::stop_token stop)
{
    return runOperation(
        [this, text = sql.toStdString(), mode](SqliteConnection &connection, const std::stop_token &token,
                                               SQLOperationResult &operation) {
            StatementRunner runner(connection, [this] { return memoryBudget(); }, token, rowLimit_.load(),
                                   [this] { return worker_->currentJobCancelled(); });
            runner.execute(text, mode, operation);
        },
        std::move(stop));
}

DatabaseService::OperationFuture DefaultDatabaseService::executeInTransaction(const QString &sql, std::stop_token stop)
{
    return executeInTransaction(std::make_shared<const std::string>(sql.toStdString()), std::move(stop));
}

DatabaseService::OperationFuture DefaultDatabaseService::executeInTransaction(std::shared_ptr<const std::string> utf8Sql,
                                                                              std::stop_token stop)
{
    return runOperation(
        [this, text = std::move(utf8Sql)](SqliteConnection &connection, const std::stop_token &token,
                                          SQLOperationResult &operation) {
            // The script's PRAGMAs and ATTACHes end with it (a dump switches
            // foreign keys off for its import): the connection is left as
            // it was found.
            const ConnectionSnapshot settings = ConnectionSnapshot::read(connection);
            const TransactionScript script(text);
            const std::shared_ptr<ExecuteResult> result = script.run(connection);
            operation.appendResult(result);
            operation.setQueryWasCancelled(token.stop_requested());
            settings.restore(connection, result->error().has_value());
        },
        std::move(stop));
}

DatabaseService::OperationFuture DefaultDatabaseService::selectAll(const QString &table,
                                                                   std::optional<std::int64_t> limit,
                                                                   std::optional<SelectOrder> order,
                                                                   std::stop_token stop)
{
    if (stop.stop_requested()) {
        QPromise<std::shared_ptr<SQLOperationResult>> promise;
        promise.start();
        promise.future().cancel();
        promise.finish();
        return promise.future();
    }
    QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(QStringLiteral("\""), table);
    if (order) {
        sql += QStringLiteral(" ORDER BY ") + quoteIdentifier(QStringLiteral("\""), order->column)
               + (order->descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    if (limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(*limit);

    // Without a connection the answer is a result with no statement result.
    // The future handed back is the operation's own (no continuation), so
    // that cancelling it reaches the running query.
    return runOperation(
        [this, text = sql.toStdString(), table](SqliteConnection &connection, const std::stop_token &token,
                                                SQLOperationResult &operation) {
            StatementRunner runner(connection, [this] { return memoryBudget(); }, token, rowLimit_.load(),
                                   [this] { return worker_->currentJobCancelled(); });
            auto result = runner.query(text);
            result->setTableName(table);
            operation.setQueryWasCancelled(result->wasCancelled());
            operation.appendResult(std::move(result));
        },
        std::move(stop), true);
}

QFuture<void> DefaultDatabaseService::initNewDatabase()
{
    const QString path = path_;
    return worker_->runWithSlot([path](std::optional<SqliteConnection> &slot) {
        if (!slot)
            throw DatabaseServiceError::connectionNotAvailable();
        const auto size = fileSizeAtPath(path);
        if (!size || *size != 0)
            return;
        std::optional<std::string> mode;
        std::exception_ptr failure;
        try {
            mode = slot->singleText("PRAGMA journal_mode");
            slot->run("PRAGMA journal_mode=memory");
            slot->run("VACUUM");
        } catch (const SqliteError &error) {
            qCCritical(lcDatabase).noquote() << "Failed to initNewDatabase:" << error.summary();
            qCDebug(lcDatabase).noquote() << "DefaultDatabaseService#initNewDatabase" << error.description();
            failure = std::current_exception();
        }
        // The mode read first comes back also after a failed step; it is
        // restored from SQLite's own answer, never from outside text.
        static const char *const knownModes[] = {"delete", "truncate", "persist", "memory", "wal", "off"};
        const QString read = mode ? QString::fromStdString(*mode).toLower() : QString();
        for (const char *known : knownModes) {
            if (mode && read == QLatin1String(known)) {
                try {
                    slot->run(std::string("PRAGMA journal_mode=") + known);
                } catch (const SqliteError &error) {
                    qCCritical(lcDatabase).noquote() << "Failed to initNewDatabase:" << error.summary();
                    if (!failure)
                        failure = std::current_exception();
                }
                break;
            }
        }
        // The caller decides what a file that could not be prepared means.
        if (failure)
            std::rethrow_exception(failure);
    });
}

QFuture<void> DefaultDatabaseService::reconnect(const ConnectionConfiguration &configuration)
{
    if (closed_) {
        QPromise<void> promise;
        promise.start();
        promise.setException(std::make_exception_ptr(DatabaseServiceError::connectionNotAvailable()));
        promise.finish();
        return promise.future();
    }
    if (configuration == connectionConfiguration()) {
        QPromise<void> promise;
        promise.start();
        promise.finish();
        return promise.future();
    }
    metadata_.reset();
    const QString path = path_;
    QFuture<void> reconnected = worker_->runWithSlot([this, path, configuration](
                                                         std::optional<SqliteConnection> &slot) {
        {
            // An earlier reconnect still queued when this one was asked for
            // may have brought the connection to this configuration already.
            const std::lock_guard lock(configurationMutex_);
            if (slot && connectionConfig_ == configuration)
                return;
        }
        if (slot && !slot->autocommit()) {
            throw DatabaseServiceError::unexpectedResult(
                QStringLiteral("The connection settings cannot change while a transaction is open; commit or roll "
                               "back the transaction first"));
        }
        if (slot) {
            slot->close();
            slot.reset();
        }
        {
            const std::lock_guard lock(configurationMutex_);
            connectionConfig_ = configuration;
        }
        if (const auto problem = databaseFileProblem(path))
            throw DatabaseServiceError::databaseNotAccessible(*problem);
        try {
            slot.emplace(openConnection(path, configuration));
        } catch (const SqliteError &error) {
            qCWarning(lcDatabase).noquote() << "Reopening a database failed:" << error.summary();
            slot.reset();
            throw DatabaseServiceError::databaseNotAccessible(QString::fromStdString(error.message()));
        }
    });
    // Queued behind the reopening; after a refusal it sets the mode the
    // connection already has.
    queueJournalMode();
    return reconnected;
}

void DefaultDatabaseService::close()
{
    if (closed_)
        return;
    closed_ = true;
    closing_.request_stop();
    // Ends the statement under way and any wait for a lock, here and in the
    // jobs still queued, so that the wait below is short.
    worker_->beginClosing();
    metadata_.reset();
    const ConnectionConfiguration configuration = connectionConfiguration();
    QFuture<void> closed = worker_->runWithSlot([configuration](std::optional<SqliteConnection> &slot) {
        if (!slot)
            return;
        if (configuration.gatherStatistics) {
            // Statistics are a nicety: a database locked elsewhere is left
            // as it is rather than waited for.
            slot->setBusyTimeout(std::chrono::milliseconds(0));
            try {
                slot->run("PRAGMA analysis_limit = " + std::to_string(configuration.analysisLimit));
                slot->run("PRAGMA optimize;");
            } catch (const SqliteError &error) {
                if ((error.code() & 0xff) == SQLITE_BUSY || (error.code() & 0xff) == SQLITE_LOCKED)
                    qCInfo(lcDatabase).noquote() << "Optimizing before close skipped, the database is busy:"
                                                 << error.summary();
                else
                    qCWarning(lcDatabase).noquote() << "Optimizing before close failed:" << error.summary();
            }
        }
        if (slot->close() != SQLITE_OK)
            qCCritical(lcDatabase) << "The connection did not close cleanly";
        slot.reset();
    });
    closed.waitForFinished();

    QVariantMap userInfo;
    userInfo.insert(DatabaseServiceNotifications::serviceObjectIdKey,
                    QVariant::fromValue(static_cast<qulonglong>(instanceSerial())));
    userInfo.insert(DatabaseServiceNotifications::databaseIdKey, QVariant::fromValue(id_));
    NotificationCenter::instance().postOnMainQueue(DatabaseServiceNotifications::databaseServiceRemoved, userInfo,
                                                   this);
}
