/*
 * Passes the calls for one prepared statement on to SQLite and turns column values into C++ types.
 * Parameters are bound first, then step moves from row to row, and the column methods read the
 * current row. Column indexes start at 0, parameter indexes at 1. Result codes are returned, not
 * thrown, so the caller has to check them.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

void SqliteStatement::Finalizer::operator()(sqlite3_stmt *statement) const noexcept
{
    sqlite3_finalize(statement);
}

int SqliteStatement::step() noexcept
{
    return sqlite3_step(statement_.get());
}

int SqliteStatement::reset() noexcept
{
    // Makes the statement ready to run again and keeps its bindings. The code returned repeats the
    // failure of the last step, if it failed.
    return sqlite3_reset(statement_.get());
}

int SqliteStatement::columnCount() const noexcept
{
    return sqlite3_column_count(statement_.get());
}

std::string SqliteStatement::columnName(int index) const
{
    const char *name = sqlite3_column_name(statement_.get(), index);
    return name ? std::string(name) : std::string();
}

int SqliteStatement::columnType(int index) const noexcept
{
    return sqlite3_column_type(statement_.get(), index);
}

std::int64_t SqliteStatement::columnInt64(int index) const noexcept
{
    return sqlite3_column_int64(statement_.get(), index);
}

double SqliteStatement::columnDouble(int index) const noexcept
{
    return sqlite3_column_double(statement_.get(), index);
}

std::string_view SqliteStatement::columnText(int index) const noexcept
{
    // The text call must come before the byte count, as it may convert the value to UTF-8: an
    // integer 42 becomes "42" with 2 bytes. Using the count keeps text with embedded zero bytes
    // whole.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement_.get(), index));
    if (!text)
        return {};
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), index)));
}

QByteArray SqliteStatement::columnBlob(int index) const
{
    const void *data = sqlite3_column_blob(statement_.get(), index);
    const int size = sqlite3_column_bytes(statement_.get(), index);
    // SQLite gives a null pointer for a zero-length BLOB as well as for NULL, so both end as an
    // empty array; columnType tells them apart.
    if (!data || size <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char *>(data), size);
}

bool SqliteStatement::isReadOnly() const noexcept
{
    return sqlite3_stmt_readonly(statement_.get()) != 0;
}

std::string SqliteStatement::sql() const
{
    const char *text = sqlite3_sql(statement_.get());
    return text ? std::string(text) : std::string();
}

int SqliteStatement::bindInt64(int index, std::int64_t value) noexcept
{
    return sqlite3_bind_int64(statement_.get(), index, value);
}

int SqliteStatement::bindText(int index, std::string_view value) noexcept
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may end
    // afterwards. A view with a null data pointer binds NULL, not an empty text.
    return sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::bindNull(int index) noexcept
{
    return sqlite3_bind_null(statement_.get(), index);
}
