#pragma once

#include "ConnectionConfiguration.h"
#include "DatabaseServiceCommon.h"
#include "ExecuteMode.h"
#include "SelectOrder.h"
#include "SQLOperationResult.h"

#include <QFuture>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <stop_token>

class DatabaseMetadataService;

// How the application reaches one database. Called on the GUI thread. Work
// that needs the connection runs on the service's worker and answers through
// a QFuture; continue on the GUI thread with QFuture::then(context, ...).
// Failures arrive as exceptions in the future (SqliteError,
// DatabaseServiceError).
//
// Stopping a run: request a stop on the std::stop_source whose token was
// passed; the statement under way is interrupted and the run still returns
// its result (marked cancelled). Cancelling the QFuture stops the work too,
// but a cancelled future carries no value.
class DatabaseService : public DatabaseServiceCommon {
public:
    using OperationFuture = QFuture<std::shared_ptr<SQLOperationResult>>;

    // A number no other service object of this process carries. It names
    // the service in "DatabaseServiceRemoved": an address may be taken again
    // by a newer service once the closed one is freed, a serial never is.
    [[nodiscard]] std::uint64_t instanceSerial() const noexcept { return instanceSerial_; }

    // True when the file's header is SQLite's and its schema can be read
    // ("PRAGMA schema_version" and a read of sqlite_schema answer); also true
    // while another connection's lock keeps the file from being read. Fails
    // otherwise (callers read that as false).
    [[nodiscard]] virtual QFuture<bool> isValid() = 0;
    // False while a transaction is open. Answers without waiting (the state
    // after the last finished operation).
    [[nodiscard]] virtual bool autocommit() const = 0;
    // Made on first use and kept until the service reconnects; null when the
    // service has no metadata service.
    [[nodiscard]] virtual std::shared_ptr<DatabaseMetadataService> metadata() = 0;
    // The single value of "PRAGMA journal_mode" ("wal", "delete", ...); absent
    // when the query fails or gives no text. Never fails.
    [[nodiscard]] virtual QFuture<std::optional<QString>> journalMode() = 0;

    // "COMMIT TRANSACTION" / "ROLLBACK TRANSACTION"; fail with the SQLite
    // error when no transaction is open.
    [[nodiscard]] virtual QFuture<void> commit() = 0;
    [[nodiscard]] virtual QFuture<void> rollback() = 0;

    // Splits `sql` into statements and runs them in order, one statement
    // result each. Fails only with connectionNotAvailable.
    [[nodiscard]] virtual OperationFuture execute(const QString &sql, ExecuteMode mode, std::stop_token stop = {}) = 0;
    // Runs `sql` as one script inside one transaction: committed when the
    // script succeeds, rolled back when it fails. Exactly one ExecuteResult,
    // whose error tells what failed. Never fails.
    [[nodiscard]] virtual OperationFuture executeInTransaction(const QString &sql, std::stop_token stop = {}) = 0;
    // The same for a UTF-8 text that the caller holds already (a file read
    // whole): the text is shared with the run, never copied.
    [[nodiscard]] virtual OperationFuture executeInTransaction(std::shared_ptr<const std::string> utf8Sql,
                                                               std::stop_token stop = {}) = 0;
    // "SELECT * FROM <quoted table>" [ORDER BY][LIMIT], read as any query.
    // Without a connection the result holds no statement result. The future
    // is cancelled (no value) only when `stop` was already requested.
    [[nodiscard]] virtual OperationFuture selectAll(const QString &table, std::optional<std::int64_t> limit = {},
                                                    std::optional<SelectOrder> order = {},
                                                    std::stop_token stop = {}) = 0;
    // Prepares a database file that is still empty (0 bytes); leaves any
    // other file alone. Fails with the SQLite error of the step that failed
    // (the journal mode is put back first), or connectionNotAvailable.
    [[nodiscard]] virtual QFuture<void> initNewDatabase() = 0;
    // Reopens the connection with `configuration` when it differs from the
    // current one. Refused (SqliteError is not involved: unexpectedResult)
    // while a transaction is open; the connection is then kept.
    [[nodiscard]] virtual QFuture<void> reconnect(const ConnectionConfiguration &configuration) = 0;
    // Stops any run, optimizes when configured, closes the connection and
    // posts "DatabaseServiceRemoved" on the GUI thread's queue. Returns once
    // the connection is closed. Never throws; a second call does nothing.
    virtual void close() = 0;

private:
    static std::uint64_t nextInstanceSerial() noexcept
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::uint64_t instanceSerial_ = nextInstanceSerial();
};
