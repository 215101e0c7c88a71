#pragma once

// SqliteStatement: one prepared statement (sqlite3_stmt) of a SqliteConnection,
// finalized when the object goes. Move-only; used only on the thread that owns
// its connection, and never outlives that connection.

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

class SqliteStatement {
public:
    // An empty statement: what preparing a text without SQL (blank or only
    // comments) gives.
    SqliteStatement() noexcept = default;
    explicit SqliteStatement(sqlite3_stmt *statement) noexcept : statement_(statement) {}

    [[nodiscard]] bool isNull() const noexcept { return !statement_; }
    explicit operator bool() const noexcept { return statement_ != nullptr; }
    // The handle, for calls this class does not wrap; owned by this object.
    [[nodiscard]] sqlite3_stmt *raw() const noexcept { return statement_.get(); }

    // One step: SQLITE_ROW, SQLITE_DONE or an error code (read the error from
    // the connection).
    [[nodiscard]] int step() noexcept;
    int reset() noexcept;

    [[nodiscard]] int columnCount() const noexcept;
    [[nodiscard]] std::string columnName(int index) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    [[nodiscard]] int columnType(int index) const noexcept;
    [[nodiscard]] std::int64_t columnInt64(int index) const noexcept;
    [[nodiscard]] double columnDouble(int index) const noexcept;
    // Valid until the next step, reset or column call on this column.
    [[nodiscard]] std::string_view columnText(int index) const noexcept;
    [[nodiscard]] QByteArray columnBlob(int index) const;
    [[nodiscard]] bool isReadOnly() const noexcept;
    // The statement's text as prepared.
    [[nodiscard]] std::string sql() const;

    int bindInt64(int index, std::int64_t value) noexcept;
    int bindText(int index, std::string_view value) noexcept;
    int bindNull(int index) noexcept;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt *statement) const noexcept;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};
