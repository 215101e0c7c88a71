#pragma once

#include <QStringList>

// The fixed words completion offers besides the schema: SQL keywords (with
// the CREATE templates) and SQLite's function names. Made once on first use;
// any thread.
class SqlVocabulary
{
public:
    SqlVocabulary() = delete;

    // 149 entries: SQLite's keywords in upper case and alphabetical order, with
    // "CREATE TABLE IF NOT EXISTS " and "CREATE VIEW IF NOT EXISTS " between
    // CONSTRAINT and CREATE.
    [[nodiscard]] static const QStringList &keywords();
    // SQLite's function names in lower case, each once, in ascending order.
    [[nodiscard]] static const QStringList &functions();
};
