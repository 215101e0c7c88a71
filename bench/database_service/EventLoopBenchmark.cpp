// How free the calling thread's event loop stays while the service works: a
// 1 ms timer ticks on the calling thread during a long query, while a large
// result is read, while a query waits for another connection's lock, and
// during an open with a journal mode and a close while that lock is held. The
// counter max_gap_ms is the longest pause between two ticks (goal: a few
// milliseconds, never the length of the work or the busy timeout).

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"

#include "common/ExclusiveLock.h"
#include "common/QtBenchmarkMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The program's own budget of one result.
class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(512) * 1024 * 1024; }
};

const QString &databasePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("loop.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                     "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100000) "
                     "INSERT INTO t SELECT i, 'name-' || i FROM s; COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

std::shared_ptr<DefaultDatabaseService> openService(DatabaseConfiguration configuration = {})
{
    const DatabaseContext context(QUrl::fromLocalFile(databasePath()), QStringLiteral("loop"), DatabaseID::create(),
                                  ConnectionConfiguration{}, configuration, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
}

// Starts `work` from the event loop, runs the loop until `finished` holds,
// and answers the longest pause between two ticks of a 1 ms timer, in ms.
double longestPause(const std::function<void()> &work, const std::function<bool()> &finished)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticks.start();
    QTimer::singleShot(0, [&] {
        last = clock.nsecsElapsed();
        work();
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QCoreApplication::processEvents();
    while (!finished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(longest) / 1e6;
}

// Keeps the longest pause of all iterations.
void report(benchmark::State &state, double pause)
{
    const auto known = state.counters.find("max_gap_ms");
    const double longest = known == state.counters.end() ? pause : std::max(pause, known->second.value);
    state.counters["max_gap_ms"] = benchmark::Counter(longest);
}

void BM_LongQuery(benchmark::State &state)
{
    const auto service = openService();
    for (auto _ : state) {
        DatabaseService::OperationFuture future;
        report(state, longestPause(
                          [&] {
                              future = service->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                                       "SELECT i + 1 FROM n WHERE i < 3000000) "
                                                                       "SELECT count(*) FROM n"),
                                                        ExecuteMode::stopOnFirstError);
                          },
                          [&] { return future.isFinished(); }));
    }
    service->close();
}
BENCHMARK(BM_LongQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadLargeResult(benchmark::State &state)
{
    const auto service = openService();
    for (auto _ : state) {
        DatabaseService::OperationFuture future;
        report(state, longestPause(
                          [&] {
                              future = service->execute(QStringLiteral("SELECT * FROM t"),
                                                        ExecuteMode::stopOnFirstError);
                          },
                          [&] { return future.isFinished(); }));
    }
    service->close();
}
BENCHMARK(BM_ReadLargeResult)->Unit(benchmark::kMillisecond)->Iterations(5);

// A write waits for the lock until it is stopped 300 ms later.
void BM_WaitForALock(benchmark::State &state)
{
    const auto service = openService();
    const ExclusiveLock lock(databasePath());
    for (auto _ : state) {
        DatabaseService::OperationFuture future;
        std::stop_source stop;
        report(state, longestPause(
                          [&] {
                              future = service->execute(QStringLiteral("INSERT INTO t(name) VALUES ('x')"),
                                                        ExecuteMode::stopOnFirstError, stop.get_token());
                              QTimer::singleShot(300, [&] { stop.request_stop(); });
                          },
                          [&] { return future.isFinished(); }));
    }
    service->close();
}
BENCHMARK(BM_WaitForALock)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening with a journal mode and closing again while the lock is held.
void BM_OpenAndCloseWhileLocked(benchmark::State &state)
{
    const ExclusiveLock lock(databasePath());
    for (auto _ : state) {
        bool done = false;
        report(state, longestPause(
                          [&] {
                              DatabaseConfiguration configuration;
                              configuration.journalMode = DatabaseSettingJournalMode::wal;
                              const auto service = openService(configuration);
                              service->close();
                              done = true;
                          },
                          [&] { return done; }));
    }
}
BENCHMARK(BM_OpenAndCloseWhileLocked)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
