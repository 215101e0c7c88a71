// How free the GUI thread's event loop stays while a long query runs on a
// database and its entity list reloads meanwhile: a 10 ms timer ticks on the
// GUI thread, the query takes a few seconds on the service's worker, and two
// reloads are asked for while it runs (they wait their turn behind it). The
// counter max_stall_ms is the longest pause between two ticks beyond the
// timer's own 10 ms (goal: under 50 ms); reload_ms is the time from the
// first reload request to the new outline.

#include "common/QtBenchmarkMain.h"

#include "schema/EntityViewModel.h"

#include "common/EventLoopProbe.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <stop_token>

namespace {

class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

// A file with forty tables of a few columns and an index each.
QString makeDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.sqlite"));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < 40; ++i)
        sql += QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, a TEXT, b REAL, c BLOB);"
                              "CREATE INDEX t%1_a ON t%1(a DESC, b);")
                   .arg(i);
    sql += QStringLiteral("COMMIT;");
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_ReloadDuringALongQuery(benchmark::State &state)
{
    QTemporaryDir dir;
    const DatabaseID id = DatabaseID::create();
    const DatabaseContext context(QUrl::fromLocalFile(makeDatabase(dir)), QStringLiteral("bench"), id,
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    const auto service = DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
    double longest = 0;
    double reload = 0;
    for (auto _ : state) {
        EntityViewModel model(service->metadata());
        int outlines = 0;
        QElapsedTimer sinceReload;
        QObject::connect(&model, &EntityViewModel::entitiesChanged, [&] {
            ++outlines;
            reload = std::max(reload, double(sinceReload.nsecsElapsed()) / 1e6);
        });

        const EventLoopProbe probe(10);

        bool queryDone = false;
        std::stop_source stop;
        service
            ->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) "
                                     "SELECT count(*) FROM n"),
                      ExecuteMode::stopOnFirstError, stop.get_token())
            .then(&model, [&](QFuture<std::shared_ptr<SQLOperationResult>>) { queryDone = true; });
        QTimer::singleShot(100, &model, [&] {
            sinceReload.start();
            model.loadEntities();
        });
        QTimer::singleShot(150, &model, [&] { model.loadEntities(); });
        QTimer::singleShot(10000, &model, [&] { stop.request_stop(); });
        runUntil([&] { return queryDone && outlines > 0 && !model.isLoading(); });
        longest = std::max(longest, probe.longestStallMs());
        if (outlines != 1)
            state.SkipWithError("a stale outline was published");
    }
    state.counters["max_stall_ms"] = benchmark::Counter(std::max(0.0, longest));
    state.counters["reload_ms"] = benchmark::Counter(reload);
    service->close();
}
BENCHMARK(BM_ReloadDuringALongQuery)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
