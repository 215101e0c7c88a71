/*
 * Opens, configures and closes one SQLite handle and runs statements on it. Both open functions
 * wrap the raw handle first, check the result code, then call configure, so no connection reaches
 * a caller without the busy handler and the restrictions set there. Statements go through prepare,
 * on which run and singleText build, while exec hands a whole script to SQLite. During a lock wait
 * SQLite calls busyHandler, which reads the heap state that setBusyTimeout and setBusyStop change,
 * so new values count without registering the handler again.
 */
#include "SqliteConnection.h"

#include "DatabaseLogging.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The sleeps of one busy wait: short first, for a lock that is let go soon,
// then at most 10 ms, so that a stop is seen well within 100 ms.
constexpr std::chrono::milliseconds busySlices[] = {1ms, 2ms, 5ms, 10ms};
} // namespace

void SqliteConnection::Closer::operator()(sqlite3 *db) const noexcept
{
    // The v2 form accepts a handle that still has unfinalized statements and frees it after the
    // last of them; plain sqlite3_close would refuse and leave it open.
    sqlite3_close_v2(db);
}

// A plain new could throw out of this noexcept constructor. When memory runs out busy_ is null
// instead, and configure and setBusyTimeout turn to SQLite's own timeout.
SqliteConnection::SqliteConnection(sqlite3 *db) noexcept
    : busy_(new (std::nothrow) BusyWait)
    , db_(db)
{
}

SqliteConnection &SqliteConnection::operator=(SqliteConnection &&other) noexcept
{
    // Without this test a self-move would close the handle it is meant to keep.
    if (this != &other) {
        // The old handle goes while its busy state is still there.
        db_.reset();
        busy_ = std::move(other.busy_);
        db_ = std::move(other.db_);
        closed_ = other.closed_;
    }
    return *this;
}

void SqliteConnection::configure(int busyTimeoutMilliseconds) const noexcept
{
    sqlite3 *raw = db_.get();
    sqlite3_extended_result_codes(raw, 1);
    if (busy_) {
        busy_->timeout = std::chrono::milliseconds(std::max(0, busyTimeoutMilliseconds));
        // SQLite keeps this raw pointer, so the BusyWait must stay at its address for as long as
        // the handle can wait on a lock.
        sqlite3_busy_handler(raw, &SqliteConnection::busyHandler, busy_.get());
    } else {
        sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // The two-argument fts3_tokenizer() would let SQL hand SQLite a pointer
    // to call through.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
}

int SqliteConnection::busyHandler(void *context, int attempts) noexcept
{
    auto *wait = static_cast<BusyWait *>(context);
    const auto now = Clock::now();
    // SQLite counts attempts from 0 for each new lock wait, so 0 restarts the clock.
    if (attempts == 0)
        wait->started = now;
    // The stop is asked before the time is checked, so it is heard even with a timeout of 0.
    if (wait->stop) {
        try {
            if (wait->stop())
                return 0;
        } catch (...) {
            // An exception must not pass through SQLite's C frames; it counts as a request to
            // stop.
            return 0;
        }
    }
    const auto waited = now - wait->started;
    if (waited >= wait->timeout)
        return 0;
    // Attempts 0, 1 and 2 sleep 1, 2 and 5 ms, later ones 10 ms. The last sleep is cut to the time
    // left: with a timeout of 5 ms the sleeps are about 1, 2 and 2 ms, and the next call gives up.
    const auto slice = busySlices[std::min<std::size_t>(static_cast<std::size_t>(std::max(attempts, 0)),
                                                         std::size(busySlices) - 1)];
    std::this_thread::sleep_for(std::min<Clock::duration>(slice, wait->timeout - waited));
    return 1;
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) noexcept
{
    if (busy_)
        busy_->timeout = std::max(timeout, std::chrono::milliseconds(0));
    else if (db_)
        sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
}

void SqliteConnection::setBusyStop(std::function<bool()> stop)
{
    if (busy_)
        busy_->stop = std::move(stop);
}

SqliteConnection SqliteConnection::open(const QString &path, const OpenOptions &options)
{
    // One thread at a time uses a connection (the owner's contract), so
    // SQLite's per-call connection mutex is left out.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI
                | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    // SQLite accepts the create flag only together with read-write, so readOnly wins over create.
    if (options.create && !options.readOnly)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *raw = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before the check
    // closes it on the throw, after fromConnection has read its message.
    SqliteConnection connection(raw);
    if (rc != SQLITE_OK)
        throw SqliteError::fromConnection(raw, rc);
    connection.configure(options.busyTimeoutMilliseconds);
    return connection;
}

SqliteConnection SqliteConnection::openInMemory()
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE
                                       | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    SqliteConnection connection(raw);
    if (rc != SQLITE_OK)
        throw SqliteError::fromConnection(raw, rc);
    connection.configure(OpenOptions{}.busyTimeoutMilliseconds);
    return connection;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, std::size_t *tail) const
{
    sqlite3_stmt *statement = nullptr;
    const char *end = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, &end);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw lastError(rc, std::string(sql));
    }
    // The offset lets a caller go on with the rest of a script: for "SELECT 1; SELECT 2" it is 9,
    // just after the first semicolon.
    if (tail)
        *tail = end ? static_cast<std::size_t>(end - sql.data()) : sql.size();
    return SqliteStatement(statement);
}

void SqliteConnection::exec(const std::string &sql) const
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it.
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        const int extended = sqlite3_extended_errcode(db_.get());
        // The low byte of an extended code is its primary code: 2067 & 0xff is 19, a constraint
        // failure. If the low bytes differ, the connection's code belongs to something else and rc
        // is reported.
        throw SqliteError(text, (extended & 0xff) == (rc & 0xff) ? extended : rc, std::nullopt,
                          sqlite3_error_offset(db_.get()));
    }
}

void SqliteConnection::run(std::string_view sql) const
{
    SqliteStatement statement = prepare(sql);
    if (statement.isNull())
        return;
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW) {
    }
    // The error is built before unwinding finalizes the statement, so it still describes the
    // failed step.
    if (rc != SQLITE_DONE)
        throw lastError(rc, std::string(sql));
}

std::optional<std::string> SqliteConnection::singleText(std::string_view sql) const
{
    SqliteStatement statement = prepare(sql);
    if (statement.isNull())
        return std::nullopt;
    const int rc = statement.step();
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        throw lastError(rc, std::string(sql));
    // Only SQL NULL is absent here; an empty text comes back as an empty string. The type is read
    // before columnText, which may convert the value.
    if (statement.columnCount() < 1 || statement.columnType(0) == SQLITE_NULL)
        return std::nullopt;
    return std::string(statement.columnText(0));
}

bool SqliteConnection::autocommit() const noexcept
{
    return db_ && sqlite3_get_autocommit(db_.get()) != 0;
}

bool SqliteConnection::isReadOnly() const noexcept
{
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, hence
    // the comparison with 1.
    return db_ && sqlite3_db_readonly(db_.get(), "main") == 1;
}

std::int64_t SqliteConnection::changes() const noexcept
{
    return db_ ? sqlite3_changes64(db_.get()) : 0;
}

void SqliteConnection::interrupt() const noexcept
{
    if (db_)
        sqlite3_interrupt(db_.get());
}

void SqliteConnection::setDefensive(bool enabled) const
{
    int applied = -1;
    const int rc = sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, enabled ? 1 : 0, &applied);
    if (rc != SQLITE_OK)
        throw lastError(rc);
}

int SqliteConnection::close() noexcept
{
    if (!db_)
        return SQLITE_OK;
    // Unlike the Closer, this form fails with SQLITE_BUSY while statements are unfinalized, so the
    // caller learns of them and db_ keeps the handle.
    const int rc = sqlite3_close(db_.get());
    if (rc == SQLITE_OK) {
        // SQLite has already freed the handle; releasing it keeps the Closer from closing it a
        // second time.
        [[maybe_unused]] sqlite3 *released = db_.release();
        closed_ = true;
    } else {
        qCCritical(lcSqliteConnection).noquote() << "Closing the connection failed:" << rc << sqlite3_errmsg(db_.get());
    }
    return rc;
}

SqliteError SqliteConnection::lastError(int code, std::optional<std::string> sql) const
{
    return SqliteError::fromConnection(db_.get(), code, std::move(sql));
}
