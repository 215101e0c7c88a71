#pragma once

// SqliteConnection: the owner of one sqlite3 connection handle. Move-only; used
// by one thread at a time (the service's worker): it is opened without
// SQLite's connection mutex, so only `interrupt` may be called concurrently. Failures throw SqliteError;
// `close` reports its result code instead. Extension loading and the FTS3
// tokenizer registration through SQL are always off.
//
// A statement that meets a lock waits for it in short slices, up to the busy
// timeout; between the slices it asks the busy stop (see setBusyStop), so a
// stop or a close ends the wait at once with SQLITE_BUSY.

#include "SqliteError.h"
#include "SqliteStatement.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

class SqliteConnection {
public:
    struct OpenOptions {
        bool readOnly = false;
        // Creating is for callers that make a new file on purpose; the service
        // never creates one (a moved file must fail to open).
        bool create = false;
        int busyTimeoutMilliseconds = 5000;
    };

    // Opens `path` (a file path or an SQLite URI) with URI names and extended
    // result codes on. Throws SqliteError when SQLite refuses.
    [[nodiscard]] static SqliteConnection open(const QString &path, const OpenOptions &options);
    // A private in-memory database.
    [[nodiscard]] static SqliteConnection openInMemory();

    SqliteConnection(SqliteConnection &&) noexcept = default;
    SqliteConnection &operator=(SqliteConnection &&other) noexcept;
    ~SqliteConnection() = default;

    // The handle, for calls this class does not wrap; owned by this object.
    // Null once closed.
    [[nodiscard]] sqlite3 *raw() const noexcept { return db_.get(); }

    // Prepares the first statement of `sql`. `tail` receives the byte offset
    // just after it. A text without SQL gives an empty statement.
    [[nodiscard]] SqliteStatement prepare(std::string_view sql, std::size_t *tail = nullptr) const;
    // Runs a whole script (sqlite3_exec); throws on the first failure.
    void exec(const std::string &sql) const;
    // Prepares and steps one statement to its end, reading nothing.
    void run(std::string_view sql) const;
    // The first column of the first row of `sql`, as text; absent when there
    // is no row or the value is NULL. Throws on failure.
    [[nodiscard]] std::optional<std::string> singleText(std::string_view sql) const;

    [[nodiscard]] bool autocommit() const noexcept;
    [[nodiscard]] bool isReadOnly() const noexcept;
    [[nodiscard]] std::int64_t changes() const noexcept;
    // Safe from any thread while the connection is open.
    void interrupt() const noexcept;

    // SQLITE_DBCONFIG_DEFENSIVE.
    void setDefensive(bool enabled) const;

    // The longest a statement waits for a lock held elsewhere before it fails
    // with SQLITE_BUSY; 0 gives up at once.
    void setBusyTimeout(std::chrono::milliseconds timeout) noexcept;
    // Asked on the connection's thread between the slices of a busy wait;
    // answering true ends the wait (the statement fails with SQLITE_BUSY).
    void setBusyStop(std::function<bool()> stop);

    // Closes the connection and answers SQLite's result code. On SQLITE_OK the
    // object is closed; on a failure it stays open (still usable) and a fault
    // is logged; the destructor then releases the handle as soon as its last
    // statement is finalized.
    int close() noexcept;
    [[nodiscard]] bool isClosed() const noexcept { return closed_; }

    // The connection's current error, as thrown by this layer.
    [[nodiscard]] SqliteError lastError(int code, std::optional<std::string> sql = std::nullopt) const;

private:
    struct Closer {
        void operator()(sqlite3 *db) const noexcept;
    };
    // What the busy handler reads; on the heap, so that it keeps its address
    // when the connection object moves.
    struct BusyWait {
        std::chrono::milliseconds timeout{0};
        std::function<bool()> stop;
        std::chrono::steady_clock::time_point started;
    };
    explicit SqliteConnection(sqlite3 *db) noexcept;
    // Applies what every connection gets: extended codes, the busy handler,
    // no extension loading, no tokenizer pointers from SQL.
    void configure(int busyTimeoutMilliseconds) const noexcept;
    static int busyHandler(void *context, int attempts) noexcept;

    // Declared before the handle, so that it outlives it.
    std::unique_ptr<BusyWait> busy_;
    std::unique_ptr<sqlite3, Closer> db_;
    bool closed_ = false;
};
