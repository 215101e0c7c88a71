/*
 * Helpers for tests that run against real SQLite files. createDatabase and tableExists go through
 * the plain SQLite API, so a test can prepare a file and check it without the service under test.
 * openService opens such a file through the service factory, and PostedNotifications collects what
 * is posted to the shared NotificationCenter. A PostedNotifications must exist before the action
 * it is to observe.
 */
#pragma once

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"

#include "common/TestApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace execution_test {

class Limits : public DatabaseServiceLimits {
public:
    // The cast makes the multiplication 64 bits wide; the limit is 67,108,864 bytes.
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

// Runs `sql` on a new file at `path` with a plain connection.
inline void createDatabase(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // Owns the connection from here on, so it is closed even when the assertion below returns
    // early. A failed ASSERT leaves just this function; the calling test goes on.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
}

// Whether `table` exists in the file at `path`, read with a plain connection.
inline bool tableExists(const QString &path, const char *table)
{
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM sqlite_schema WHERE name = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    sqlite3_step(statement);
    // count(*) yields one row even without a match, so a missing table reads as 0.
    const bool found = sqlite3_column_int(statement, 0) > 0;
    // The statement has to go before `db` does: sqlite3_close refuses to close a connection that
    // still has statements.
    sqlite3_finalize(statement);
    return found;
}

inline std::shared_ptr<DefaultDatabaseService> openService(const QString &path, const DatabaseID &id)
{
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("test"), id, ConnectionConfiguration{},
                                  DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
}

// Records the change notifications posted while it lives.
class PostedNotifications {
public:
    struct Post {
        QString name;
        DatabaseID database;
    };

    PostedNotifications()
    {
        for (const QString &name : {AppNotifications::schemaMightHaveChanged,
                                    AppNotifications::databaseSizeMightHaveChanged,
                                    AppNotifications::journalModeChanged}) {
            // The callback holds `this`, so the recorder has to stay at the address it was built
            // at.
            observers_.push_back(NotificationCenter::instance().observe(name, nullptr, [this](const Notification &n) {
                // A post without a database id is recorded with a default-constructed DatabaseID.
                posts.push_back({n.name, n.userInfo.value(AppNotifications::databaseIdKey).value<DatabaseID>()});
            }));
        }
    }

    // The names posted, sorted and joined with ",".
    [[nodiscard]] std::string names() const
    {
        QStringList list;
        for (const Post &post : posts)
            list << post.name;
        // Sorting makes the text independent of the posting order. Repeated names stay, so two
        // posts of "a" read "a,a", and no posts read "".
        list.sort();
        return list.join(QLatin1Char(',')).toStdString();
    }

    std::vector<Post> posts;

private:
    // Declared after `posts`, so the observers are destroyed before the list their callbacks write
    // to.
    std::vector<NotificationObserver> observers_;
};

} // namespace execution_test
