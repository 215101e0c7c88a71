#pragma once

#include <QString>

// Test helper: runs an SQL script into the database file at `path` (created
// when missing) on a plain connection of its own, so that a test starts from a
// real file. Throws std::runtime_error with SQLite's message on failure.
void runSqlScript(const QString &path, const QString &script);
