#pragma once

// SqliteError: the typed error of the SQLite connection layer (SqliteConnection,
// SqliteStatement). Thrown by that layer and stored in statement results.

#include <QString>

#include <exception>
#include <optional>
#include <string>

struct sqlite3;

class SqliteError : public std::exception {
public:
    SqliteError(std::string message, int code, std::optional<std::string> sql = std::nullopt, int offset = -1);

    // The error SQLite reports for `db` now (message, extended code, offset).
    [[nodiscard]] static SqliteError fromConnection(sqlite3 *db, int code,
                                                    std::optional<std::string> sql = std::nullopt);

    [[nodiscard]] const std::string &message() const noexcept { return message_; }
    // The extended result code.
    [[nodiscard]] int code() const noexcept { return code_; }
    [[nodiscard]] const std::optional<std::string> &sql() const noexcept { return sql_; }
    // Byte offset into `sql` where SQLite found the fault; -1 when it gave none.
    [[nodiscard]] int offset() const noexcept { return offset_; }

    // "SQLite error <code>: <message>" + " - while executing: <sql>" (trimmed)
    // when the SQL is known + " (at offset <n>)" when an offset is known. The log view
    // relies on the "SQLite error <number>" part.
    [[nodiscard]] QString description() const;
    // The description without the SQL text ("SQLite error <code>: <message>"
    // and the offset), for logs: SQL text is logged at debug level only.
    [[nodiscard]] QString summary() const;
    [[nodiscard]] const char *what() const noexcept override { return what_.c_str(); }

private:
    std::string message_;
    int code_;
    std::optional<std::string> sql_;
    int offset_;
    std::string what_;
};
