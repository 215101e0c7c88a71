/*
 * Gives the execution benchmarks a shared SQLite file, a service on it, a view model wired to that
 * service and a way to wait. A benchmark opens the service, attaches a view model with the same
 * database id, starts a run and then turns the event loop on its own thread until a condition
 * holds. The file is built on first use and shared by later services in the process.
 */
#pragma once

#include "execution/WorkbenchViewModel.h"

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace execution_bench {

// The program's own budget of one result.
class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(512) * 1024 * 1024; }
};

// A file with the table big(id, name) of a million rows, made once.
inline const QString &databasePath()
{
    // Constructed before the path, so the folder exists when the lambda runs; it is removed with
    // the file at exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT);"
                     "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000000) "
                     "INSERT INTO big SELECT i, 'name-' || i FROM s; COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// The first call may also build the file, so call databasePath() beforehand when timing matters.
inline std::shared_ptr<DefaultDatabaseService> openService(const DatabaseID &id)
{
    const DatabaseContext context(QUrl::fromLocalFile(databasePath()), QStringLiteral("bench"), id,
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
}

// A workbench view model that runs without confirmation on `service`.
inline void attach(WorkbenchViewModel &viewModel, const std::shared_ptr<DefaultDatabaseService> &service,
                   const DatabaseID &id)
{
    viewModel.setEditorWarnOnDestructiveStatements(RunMode::quiet);
    viewModel.setDatabaseID(id);
    // The lambda holds its own shared pointer, so the service object lives at least as long as
    // this accessor.
    viewModel.setDatabaseServiceAccessor([service] { return std::static_pointer_cast<DatabaseService>(service); });
}

// Runs the event loop until `done` holds.
inline void runUntil(const std::function<bool()> &done)
{
    // A condition that already holds returns without handling any event; there is no deadline
    // otherwise.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Runs the event loop for `ms` milliseconds.
inline void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Time is checked between event passes, so a slow handler can stretch the wait beyond `ms`.
    runUntil([&] { return clock.elapsed() >= ms; });
}

} // namespace execution_bench
