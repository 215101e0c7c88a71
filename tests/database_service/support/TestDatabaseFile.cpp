/*
 * Runs a whole SQL script on a short-lived SQLite connection and turns failures into exceptions.
 */
#include "TestDatabaseFile.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

void runSqlScript(const QString &path, const QString &script)
{
    sqlite3 *raw = nullptr;
    const int openResult = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked, because SQLite usually hands back a handle even when
    // opening fails, and that handle must be closed too.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (openResult != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    char *message = nullptr;
    if (sqlite3_exec(db.get(), script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, since sqlite3_free releases the message.
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}
