// How long a full statistics load of a large database takes beside SQLite's
// own space analyser, and how free the GUI thread stays meanwhile.
//
// The database (about 1 GB: one table of ten million rows with an index, and
// 199 small tables with an index each) is generated once into a cache folder
// outside the source tree: $PELORAX_BENCH_CACHE, else /tmp/pelorax-bench.
// Each iteration runs `sqlite3_analyzer` (Debian package sqlite3-tools) on
// the file and then a full load of the statistics window's model on the
// database service. Counters: analyzer_ms, load_ms (goal: at most
// analyzer_ms), load_share (load_ms / analyzer_ms) and max_stall_ms, the
// longest pause of a 10 ms timer on the GUI thread during the load beyond
// its own 10 ms (goal: under 50 ms). Skipped when the disk is short or the
// analyser is not installed.

#include "common/QtBenchmarkMain.h"

#include "statistics/DatabaseStatsViewModel.h"

#include "common/EventLoopProbe.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"
#include "project/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

constexpr qint64 spaceNeeded = qint64(3) * 1000 * 1000 * 1000;

QString cacheFolder()
{
    const QString configured = qEnvironmentVariable("PELORAX_BENCH_CACHE");
    return configured.isEmpty() ? QStringLiteral("/tmp/pelorax-bench") : configured;
}

QString generationSql()
{
    QString sql = QStringLiteral(
        "PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"
        "CREATE TABLE big(id INTEGER PRIMARY KEY, k INTEGER, v TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000)"
        " INSERT INTO big SELECT i, (i * 7919) % 1000003, hex(randomblob(36)) FROM n;"
        "CREATE INDEX big_k ON big(k);");
    for (int t = 1; t < 200; ++t)
        sql += QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, a INTEGER, b TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
                              " INSERT INTO t%1 SELECT i, i % 97, hex(randomblob(16)) FROM n;"
                              "CREATE INDEX t%1_a ON t%1(a);")
                   .arg(t)
                   .arg(t * 25);
    return sql + QStringLiteral("COMMIT;");
}

// The generated file, made on first use; empty when it cannot be had.
QString benchmarkDatabase(std::string &why)
{
    const QString folder = cacheFolder();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/statistics-1gb.sqlite");
    if (QFileInfo::exists(path))
        return path;
    if (QStorageInfo(folder).bytesAvailable() < spaceNeeded) {
        why = "not enough free disk space for the 1 GB database";
        return {};
    }
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(partial).constData(), &db);
    char *error = nullptr;
    const int code = sqlite3_exec(db, generationSql().toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK || !QFile::rename(partial, path)) {
        why = "the database could not be generated";
        return {};
    }
    return path;
}

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Reads the whole file once, so that both contenders start from a warm cache.
void warmCache(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.read(qint64(1) << 24).isEmpty()) {
    }
}

void BM_StatisticsLoadBesideAnalyzer(benchmark::State &state)
{
    std::string why;
    const QString path = benchmarkDatabase(why);
    if (path.isEmpty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const QString analyzer = QStandardPaths::findExecutable(QStringLiteral("sqlite3_analyzer"));
    if (analyzer.isEmpty()) {
        state.SkipWithError("sqlite3_analyzer is not installed (Debian package sqlite3-tools)");
        return;
    }
    warmCache(path);
    auto context = std::make_shared<DatabaseContext>(QUrl::fromLocalFile(path), QStringLiteral("bench"),
                                                     DatabaseID::create(), ConnectionConfiguration{},
                                                     DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    const auto service = DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(*context);
    const auto metadata = service->metadata();
    const auto database = std::make_shared<Database>(context);

    double analyzerMs = 0;
    double loadMs = 0;
    double longestStall = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(analyzer, {path});
        process.waitForFinished(-1);
        analyzerMs += double(clock.nsecsElapsed()) / 1e6;

        DatabaseStatsViewModel model(database, [metadata] { return metadata; });
        EventLoopProbe probe(10);
        clock.restart();
        model.load();
        runUntil([&] { return !model.refreshingData(); });
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        if (model.errorMessage() || !model.global()) {
            state.SkipWithError("the statistics load failed");
            break;
        }
        loadMs += elapsed;
        state.SetIterationTime(elapsed / 1000.0);
        longestStall = std::max(longestStall, probe.longestStallMs());
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["analyzer_ms"] = analyzerMs / iterations;
    state.counters["load_ms"] = loadMs / iterations;
    state.counters["load_share"] = analyzerMs > 0 ? loadMs / analyzerMs : 0;
    state.counters["max_stall_ms"] = longestStall;
    service->close();
}
BENCHMARK(BM_StatisticsLoadBesideAnalyzer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A schema window's size section on the same file: the dbstat figures of one
// table and its indexes (objectStats) and the file's page bytes, for the big
// table and for a small one, and how long a user's `SELECT 1` waits:
// select1_after_ms for one queued right behind the request (from the
// request), select1_during_ms for one sent 200 ms into a figures read (from
// its sending; the read yields to it and starts again). Goal: under 50 ms on
// any file (0.76-1.03 s on a 630 MB file when the filter walked the whole
// file; the page bytes took dbstat's totals, 1.2 s on this file, before they
// were counted from the page counts).
void BM_TableSizeFigures(benchmark::State &state)
{
    std::string why;
    const QString path = benchmarkDatabase(why);
    if (path.isEmpty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    warmCache(path);
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("bench"), DatabaseID::create(),
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    const auto service = DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
    const auto metadata = service->metadata();
    const QString table = state.range(0) == 0 ? QStringLiteral("big") : QStringLiteral("t7");
    double select1 = 0;
    double during = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // What the size section asks: the table's figures, then the file's
        // page bytes.
        auto figures = metadata->objectStats(table);
        auto after = service->execute(QStringLiteral("SELECT 1"), ExecuteMode::stopOnFirstError);
        after.waitForFinished();
        select1 = std::max(select1, double(clock.nsecsElapsed()) / 1e6);
        figures.waitForFinished();
        metadata->pageBytesInTrees().waitForFinished();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        auto again = metadata->objectStats(table);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!again.isFinished()) {
            QElapsedTimer sent;
            sent.start();
            auto meanwhile = service->execute(QStringLiteral("SELECT 1"), ExecuteMode::stopOnFirstError);
            meanwhile.waitForFinished();
            during = std::max(during, double(sent.nsecsElapsed()) / 1e6);
        }
        again.waitForFinished();
    }
    state.counters["select1_after_ms"] = select1;
    state.counters["select1_during_ms"] = during;
    service->close();
}
BENCHMARK(BM_TableSizeFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
