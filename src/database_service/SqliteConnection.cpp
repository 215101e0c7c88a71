#include "SqliteConnection.h"

#include "DatabaseLogging.h"

#include <sqlite3.h>

void SqliteConnection::Closer::operator()(sqlite3 *db) const noexcept
{
    sqlite3_close_v2(db);
}

SqliteConnection SqliteConnection::open(const QString &path, const OpenOptions &options)
{
    // One thread at a time uses a connection (the owner's contract), so
    // SQLite's per-call connection mutex is left out.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI
                | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    if (options.create && !options.readOnly)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *raw = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    SqliteConnection connection(raw);
    if (rc != SQLITE_OK)
        throw SqliteError::fromConnection(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, options.busyTimeoutMilliseconds);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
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
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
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
    if (tail)
        *tail = end ? static_cast<std::size_t>(end - sql.data()) : sql.size();
    return SqliteStatement(statement);
}

void SqliteConnection::exec(const std::string &sql) const
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        const int extended = sqlite3_extended_errcode(db_.get());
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
    const int rc = sqlite3_close(db_.get());
    if (rc == SQLITE_OK) {
        [[maybe_unused]] sqlite3 *released = db_.release();
        closed_ = true;
    } else {
        qCCritical(lcSqliteConnection) << "Closing the connection failed:" << rc << sqlite3_errmsg(db_.get());
    }
    return rc;
}

SqliteError SqliteConnection::lastError(int code, std::optional<std::string> sql) const
{
    return SqliteError::fromConnection(db_.get(), code, std::move(sql));
}
