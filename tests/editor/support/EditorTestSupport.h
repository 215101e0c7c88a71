#pragma once

#include "common/TestApplication.h"

#include "database_service/ConnectionConfiguration.h"
#include "database_service/DatabaseConfiguration.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseID.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/FileMode.h"
#include "project/AppDatabaseServiceLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Shared by the editor's tests: one GUI application per test program, real
// database files written with SQLite itself, and a bounded wait for work that
// comes back through the event loop.
namespace editor_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QGuiApplication>("editor-tests");
}

// Runs `sql` on the file at `path` (created when missing) through a
// connection of its own.
inline void execute(const QString &path, const std::string &sql)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // The service under test may be reading the file at this moment.
    sqlite3_busy_timeout(db.get(), 5000);
    char *message = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

inline std::shared_ptr<DatabaseContext> makeContext(const QString &path)
{
    return std::make_shared<DatabaseContext>(QUrl::fromLocalFile(path), QStringLiteral("db.sqlite"), DatabaseID::create(),
                                             ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
                                             FileMode::requiresSecurityScope);
}

inline std::shared_ptr<DefaultDatabaseService> openService(const QString &path)
{
    const DatabaseServiceFactory factory(std::make_shared<AppDatabaseServiceLimits>());
    return factory.makeDatabaseService(*makeContext(path));
}

// Runs the event loop until `done` holds or `timeoutMs` pass; answers `done`.
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace editor_test
