/*
 * Takes the lock in the constructor and gives it up in release, where a null db_ means that
 * nothing is held, so the destructor may follow an explicit release.
 */
#include "LockHolder.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

LockHolder::LockHolder(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. The destructor
        // does not run after a throwing constructor, so the handle has to be closed here.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot lock the database: " + message);
    }
}

LockHolder::~LockHolder()
{
    release();
}

void LockHolder::release()
{
    if (!db_)
        return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}
