#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Facts about the linked SQLite library, computed once per process on first
// use. Safe to call from any thread.
class SQLiteInformation {
public:
    // The rows of "PRAGMA compile_options;" in row order, unchanged, read on a
    // private in-memory connection. Empty when that connection cannot be
    // opened or the pragma cannot be prepared; the rows read so far when
    // stepping fails part-way. Never reports an error.
    [[nodiscard]] static const QStringList &compileOptions();
    // The version text the library reports (sqlite3_libversion).
    [[nodiscard]] static const std::optional<QString> &version();
};
