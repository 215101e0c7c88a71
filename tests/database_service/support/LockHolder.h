#pragma once

#include <QString>

struct sqlite3;

// Test helper: a connection of its own to the database file at `path` that
// holds an exclusive lock on it (BEGIN EXCLUSIVE) from construction until
// `release` or destruction, so that every other connection must wait to read
// or write.
class LockHolder {
public:
    explicit LockHolder(const QString &path);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // Ends the transaction and closes the connection; the lock is gone.
    void release();

private:
    sqlite3 *db_ = nullptr;
};
