#include "SqliteError.h"

#include <sqlite3.h>

SqliteError::SqliteError(std::string message, int code, std::optional<std::string> sql, int offset)
    : message_(std::move(message))
    , code_(code)
    , sql_(std::move(sql))
    , offset_(offset)
{
    what_ = summary().toStdString();
}

SqliteError SqliteError::fromConnection(sqlite3 *db, int code, std::optional<std::string> sql)
{
    if (!db)
        return SqliteError(sqlite3_errstr(code), code, std::move(sql));
    const int extended = sqlite3_extended_errcode(db);
    // The connection's own code is the more precise one unless it has been
    // overwritten by a later call that succeeded.
    const int reported = (extended != SQLITE_OK && (extended & 0xff) == (code & 0xff)) ? extended : code;
    const char *message = sqlite3_errmsg(db);
    std::string text = message ? message : sqlite3_errstr(code);
    // SQLite's text for a write to a file that is gone from its place ("attempt
    // to write a readonly database") sends the user after file permissions.
    if (reported == SQLITE_READONLY_DBMOVED)
        text = "the database file was moved or deleted while it was open (" + text + ")";
    return SqliteError(std::move(text), reported, std::move(sql), sqlite3_error_offset(db));
}

QString SqliteError::description() const
{
    QString text = QStringLiteral("SQLite error %1: %2").arg(code_).arg(QString::fromStdString(message_));
    if (sql_)
        // The statement as the user wrote it, without the blanks and line
        // breaks around it.
        text += QStringLiteral(" - while executing: ") + QString::fromStdString(*sql_).trimmed();
    if (offset_ >= 0)
        text += QStringLiteral(" (at offset %1)").arg(offset_);
    return text;
}

QString SqliteError::summary() const
{
    QString text = QStringLiteral("SQLite error %1: %2").arg(code_).arg(QString::fromStdString(message_));
    if (offset_ >= 0)
        text += QStringLiteral(" (at offset %1)").arg(offset_);
    return text;
}
