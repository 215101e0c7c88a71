// Reading a large table through the service against a bare prepare/step
// loop, the memory a held result costs, how fast a stop request ends an
// endless query or a wait for another connection's lock, and how long a close
// takes while another connection holds the lock (goal for both waits: well
// under 100 ms against the 5 s busy timeout).

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/QueryResult.h"

#include "common/ExclusiveLock.h"
#include "common/ProcessStatus.h"
#include "common/QtBenchmarkMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <malloc.h>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace {
constexpr int tableRows = 1000000;

class UnlimitedBudget : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override
    {
        return std::numeric_limits<std::int64_t>::max();
    }
};

// One database file with the table "big" (integers, reals, short texts),
// made once for the whole run.
const QString &databasePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("big.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        const std::string script = "PRAGMA journal_mode = OFF; BEGIN;"
                                   "CREATE TABLE big(id INTEGER PRIMARY KEY, n INTEGER, r REAL, name TEXT, code TEXT);"
                                   "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < "
                                   + std::to_string(tableRows)
                                   + ") INSERT INTO big SELECT i, i * 7 % 1000003, i / 3.0, 'name-' || i, "
                                     "printf('%08x', i * 2654435761 % 4294967296) FROM s;"
                                     "COMMIT;";
        sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

std::shared_ptr<DefaultDatabaseService> openService()
{
    const DatabaseContext context(QUrl::fromLocalFile(databasePath()), QStringLiteral("big"), DatabaseID::create(),
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    return DatabaseServiceFactory(std::make_shared<UnlimitedBudget>()).makeDatabaseService(context);
}

// A line of /proc/self/status in bytes ("VmHWM", "VmRSS").
double statusBytes(const char *key)
{
    return double(statusKilobytes(key)) * 1024.0;
}

// Heap bytes in use now (small blocks and mapped large ones).
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Steps through every row of `sql`, reading each column into nothing, and
// answers how many rows there were.
std::int64_t readAllRows(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    std::int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 1));
        benchmark::DoNotOptimize(sqlite3_column_double(statement, 2));
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 3));
        benchmark::DoNotOptimize(sqlite3_column_bytes(statement, 3));
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 4));
        benchmark::DoNotOptimize(sqlite3_column_bytes(statement, 4));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void BM_BareLoop(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::string sql = "SELECT * FROM big LIMIT " + std::to_string(state.range(0));
    for (auto _ : state) {
        state.counters["rows"] = static_cast<double>(readAllRows(db, sql));
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareLoop)->Arg(100000)->Arg(tableRows)->Unit(benchmark::kMillisecond);

// The bare loop on a thread of its own, as the service's worker runs.
void BM_BareLoopOnThread(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::string sql = "SELECT * FROM big LIMIT " + std::to_string(state.range(0));
    for (auto _ : state) {
        std::thread worker([&] { benchmark::DoNotOptimize(readAllRows(db, sql)); });
        worker.join();
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareLoopOnThread)->Arg(100000)->Arg(tableRows)->Unit(benchmark::kMillisecond);

// Argument 0: the service's own row limit; otherwise the limit is lifted.
void BM_Execute(benchmark::State &state)
{
    const auto service = openService();
    if (state.range(0) != 0)
        service->setRowLimitForBenchmark(state.range(0));
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The worker drops the previous run's last references when its next
        // job starts: wait for that before measuring.
        service->isValid().waitForFinished();
        const double before = heapInUse();
        const double residentBefore = statusBytes("VmRSS");
        state.ResumeTiming();
        auto operation = service->execute(QStringLiteral("SELECT * FROM big"), ExecuteMode::stopOnFirstError).result();
        state.PauseTiming();
        const double held = heapInUse() - before;
        auto result = std::dynamic_pointer_cast<QueryResult>(operation->results().front());
        const double counted = static_cast<double>(result->resultSetMemorySize());
        state.counters["rows"] = static_cast<double>(result->rowCount());
        state.counters["counted_MB"] = counted / 1e6;
        state.counters["stored_per_counted"] = static_cast<double>(result->elements()->storageBytes()) / counted;
        state.counters["heap_held_per_counted"] = held / counted;
        // Meaningful only when this benchmark runs alone in its process.
        if (first)
            state.counters["rss_peak_growth_per_counted"] = (statusBytes("VmHWM") - residentBefore) / counted;
        first = false;
        result.reset();
        operation.reset();
        state.ResumeTiming();
    }
    service->close();
}
BENCHMARK(BM_Execute)->Arg(0)->Arg(tableRows)->Unit(benchmark::kMillisecond);

// Time from the stop request to the finished run of an endless query.
// Times, in each iteration, the stop of `sql` 20 ms after it started, until
// its run has finished.
void timeStops(benchmark::State &state, DatabaseService &service, const QString &sql)
{
    for (auto _ : state) {
        std::stop_source stop;
        auto future = service.execute(sql, ExecuteMode::stopOnFirstError, stop.get_token());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto started = std::chrono::steady_clock::now();
        stop.request_stop();
        future.waitForFinished();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(elapsed.count());
    }
}

void BM_StopEndlessQuery(benchmark::State &state)
{
    const auto service = openService();
    timeStops(state, *service,
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n"));
    service->close();
}
BENCHMARK(BM_StopEndlessQuery)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
// Time from the stop request to the finished run of a query waiting for
// another connection's lock.
void BM_StopLockWait(benchmark::State &state)
{
    const auto service = openService();
    const ExclusiveLock lock(databasePath());
    timeStops(state, *service, QStringLiteral("SELECT count(*) FROM big"));
    service->close();
}
BENCHMARK(BM_StopLockWait)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// Closing a service (statistics on) whose query waits for another
// connection's lock.
void BM_CloseWhileLocked(benchmark::State &state)
{
    const ExclusiveLock lock(databasePath());
    for (auto _ : state) {
        const auto service = openService();
        auto future = service->execute(QStringLiteral("SELECT count(*) FROM big"), ExecuteMode::stopOnFirstError);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto started = std::chrono::steady_clock::now();
        service->close();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(elapsed.count());
        future.waitForFinished();
    }
}
BENCHMARK(BM_CloseWhileLocked)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
