// Opening a database of many tables: the time from making the entity list's
// view model and the completion data source (as selecting a database does)
// until both have their schema, and how long a user's `SELECT 1` waits while
// that load runs. Every table has three columns, a foreign key and an index.
// Counters: BM_OpenManyTables load_ms (goal: growth linear in the tables,
// 20,000 within 10x of 2,000), cpu_s the process's CPU time for the load,
// gui_stall_max_ms the GUI thread's longest turn during it (goal: under
// 50 ms); sqlite_parse_ms is SQLite's own parse of the schema on a fresh
// connection of the same file (the fastest of three), which every reader pays
// before its first statement; it grows faster than the schema, since SQLite's
// name tables have a bounded number of buckets. BM_SelectOneDuringLoad:
// select1_max_ms and select1_median_ms over the statements sent every 20 ms
// during the load (goal: max under 100 ms).

#include "common/QtBenchmarkMain.h"

#include "schema/EntityViewModel.h"

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"
#include "editor/AutocompleteDataSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace {

class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The file with `tables` tables, made once per run of the program.
QString database(int tables)
{
    static std::map<int, QString> made;
    if (const auto found = made.find(tables); found != made.end())
        return found->second;
    const QString path = folder().filePath(QStringLiteral("tables-%1.sqlite").arg(tables));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < tables; ++i) {
        const QByteArray sql = QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES t%2(id),"
                                              " name TEXT NOT NULL); CREATE INDEX t%1_name ON t%1(name);")
                                   .arg(i)
                                   .arg(i / 2)
                                   .toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    made.emplace(tables, path);
    return path;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double sqliteParseMs(const QString &path)
{
    double fastest = 0;
    for (int run = 0; run < 3; ++run) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema", -1, &statement, nullptr);
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        fastest = run == 0 ? elapsed : std::min(fastest, elapsed);
    }
    return fastest;
}

// One load of the entity list and the completion data source. With a
// probe window, a user's statement is sent every 20 ms for that long or until
// the load is complete; the waits are taken on the worker when each answer
// is complete.
struct Load {
    double ms = 0;
    double cpuSeconds = 0;
    double stallMs = 0;
    std::vector<double> waits;
};

Load loadOnce(const QString &path, std::chrono::milliseconds probeWindow)
{
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("bench"), DatabaseID::create(),
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    const auto service = DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
    Load load;
    std::mutex waitsMutex;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    EntityViewModel entities(service->metadata());
    AutocompleteDataSource completion(service->metadata());
    entities.loadEntities();
    bool listed = false;
    QObject::connect(&entities, &EntityViewModel::entitiesChanged, [&] { listed = true; });

    int pending = 0;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (clock.elapsed() >= probeWindow.count()) {
            probe.stop();
            return;
        }
        auto sent = std::make_shared<QElapsedTimer>();
        sent->start();
        ++pending;
        service->execute(QStringLiteral("SELECT 1"), ExecuteMode::stopOnFirstError, {})
            .then([sent, &load, &waitsMutex](const std::shared_ptr<SQLOperationResult> &) {
                const std::lock_guard lock(waitsMutex);
                load.waits.push_back(double(sent->nsecsElapsed()) / 1e6);
            })
            .then(&probe, [&pending] { --pending; });
    });
    if (probeWindow.count() > 0)
        probe.start();
    // The GUI thread's longest turn: the gap between two ticks of a 5 ms
    // timer beyond its interval.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QElapsedTimer sinceTick;
    sinceTick.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        load.stallMs = std::max(load.stallMs, double(sinceTick.nsecsElapsed()) / 1e6 - 5.0);
        sinceTick.restart();
    });
    tick.start();
    // Sleeps until the next event: a bounded wait would spin, and cpu_s
    // would count the spinning.
    while (!listed || completion.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    load.ms = double(clock.nsecsElapsed()) / 1e6;
    load.cpuSeconds = cpuSeconds() - cpuBefore;
    tick.stop();
    probe.stop();
    while (pending > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    service->close();
    return load;
}

void BM_OpenManyTables(benchmark::State &state)
{
    const QString path = database(int(state.range(0)));
    const double parse = sqliteParseMs(path);
    double load = 0;
    double cpu = 0;
    double stall = 0;
    for (auto _ : state) {
        const Load once = loadOnce(path, std::chrono::milliseconds(0));
        load = std::max(load, once.ms);
        cpu = std::max(cpu, once.cpuSeconds);
        stall = std::max(stall, once.stallMs);
    }
    state.counters["load_ms"] = load;
    state.counters["cpu_s"] = cpu;
    state.counters["sqlite_parse_ms"] = parse;
    state.counters["gui_stall_max_ms"] = stall;
}
BENCHMARK(BM_OpenManyTables)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same load with a user's `SELECT 1` every 20 ms during its first
// 3 seconds (all of it at 2,000 tables). The metadata reads yield to the
// statements, and SQLite's parse of the whole schema (one statement, about
// a second at 20,000 tables) is started again after each: at 20,000 tables
// the load only advances once the statements stop, so load_ms there is the
// window and then the load.
void BM_SelectOneDuringLoad(benchmark::State &state)
{
    const QString path = database(int(state.range(0)));
    double load = 0;
    std::vector<double> waits;
    for (auto _ : state) {
        Load once = loadOnce(path, std::chrono::seconds(3));
        load = std::max(load, once.ms);
        waits.insert(waits.end(), once.waits.begin(), once.waits.end());
    }
    std::sort(waits.begin(), waits.end());
    state.counters["load_ms"] = load;
    state.counters["select1_count"] = double(waits.size());
    state.counters["select1_max_ms"] = waits.empty() ? 0.0 : waits.back();
    state.counters["select1_median_ms"] = waits.empty() ? 0.0 : waits.at(waits.size() / 2);
}
BENCHMARK(BM_SelectOneDuringLoad)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
