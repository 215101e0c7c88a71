// Writing a large result to a file: 1,000,000 rows of six columns (an
// integer, a real, a text with commas and quotes, NULL, a 100-byte BLOB
// written as Base64, a short text) as CSV and as Markdown, beside the
// sqlite3 shell writing the same query with -csv into a file. Each runs at
// 250,000 and at 1,000,000 rows, so the memory counters show whether memory
// grows with the row count.
//
// Counters: rows_per_s; rss_growth_mib, how far the resident set rose above
// its level before the export while it ran (sampled every 4096 rows); for the
// shell, max_rss_mib, the shell process's peak resident set. The sqlite3
// shell must be on the PATH (a benchmark-only tool).

#include "common/QtBenchmarkMain.h"

#include "export/CSVExport.h"
#include "export/MarkdownExport.h"
#include "export/QueryResultSnapshot.h"

#include "database_service/ResultRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

extern char **environ;

namespace {

constexpr int largestRowCount = 1'000'000;

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A file with the table bench of a million rows, made once.
const std::string &databasePath()
{
    static const std::string path = [] {
        const std::string file = QFile::encodeName(workDir().filePath(QStringLiteral("bench.sqlite"))).toStdString();
        sqlite3 *db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE bench(id INTEGER PRIMARY KEY, ratio REAL, note TEXT, missing, data BLOB, "
                     "name TEXT);"
                     "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000000) "
                     "INSERT INTO bench SELECT i, i / 7.0, 'row ' || i || ', says \"hello, world\"', NULL, "
                     "randomblob(100), 'name-' || i FROM s; COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

std::string query(int rows)
{
    return "SELECT id, ratio, note, missing, data, name FROM bench LIMIT " + std::to_string(rows) + ";";
}

// The first `rows` rows read into memory as the database service packs a
// result, made once per row count.
const QueryResultSnapshot &result(int rows)
{
    static std::map<int, QueryResultSnapshot> results;
    auto found = results.find(rows);
    if (found != results.end())
        return found->second;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, query(rows).c_str(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    ResultRows::Builder builder(columns);
    QueryResultSnapshot snapshot;
    for (int column = 0; column < columns; ++column)
        snapshot.columnNames << QString::fromUtf8(sqlite3_column_name(statement, column));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                builder.addInteger(sqlite3_column_int64(statement, column));
                break;
            case SQLITE_FLOAT:
                builder.addReal(sqlite3_column_double(statement, column));
                break;
            case SQLITE_TEXT:
                builder.addText({reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 std::size_t(sqlite3_column_bytes(statement, column))});
                break;
            case SQLITE_BLOB:
                builder.addBlob(sqlite3_column_blob(statement, column), std::size_t(sqlite3_column_bytes(statement, column)));
                break;
            default:
                builder.addNull();
            }
        }
        builder.endRow();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    snapshot.rows = builder.finish();
    return results.emplace(rows, std::move(snapshot)).first->second;
}

double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QString outputPath()
{
    return workDir().filePath(QStringLiteral("export.out"));
}

void runWriter(benchmark::State &state, const QueryResultExport &writer)
{
    const int rows = int(state.range(0));
    const QueryResultSnapshot &snapshot = result(rows);
    if (snapshot.rowCount() != std::size_t(rows)) {
        state.SkipWithError("the benchmark database is incomplete");
        return;
    }
    double growth = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        double peak = before;
        std::size_t calls = 0;
        writer.exportTo(snapshot, QUrl::fromLocalFile(outputPath()), {}, [&](double) {
            if (++calls % 4096 == 0)
                peak = std::max(peak, residentMiB());
        });
        growth = std::max(growth, peak - before);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rss_growth_mib"] = growth;
    state.counters["output_mib"] = double(QFile(outputPath()).size()) / (1024.0 * 1024.0);
}

void BM_CsvExport(benchmark::State &state)
{
    runWriter(state, CSVExport([](CSVExport::Configuration &config) { config.blobHandling = BlobExportStrategy::base64; }));
}

void BM_MarkdownExport(benchmark::State &state)
{
    runWriter(state, MarkdownExport([](MarkdownExport::Configuration &config) {
                  config.blobHandling = BlobExportStrategy::base64;
              }));
}

// The sqlite3 shell reading the same query from the file and writing CSV.
void BM_Sqlite3ShellCsv(benchmark::State &state)
{
    const std::string sql = query(int(state.range(0)));
    const std::string &database = databasePath();
    const std::string out = QFile::encodeName(outputPath()).toStdString();
    long maxRssKiB = 0;
    for (auto _ : state) {
        // Spawned, not forked: a forked child's peak would count the pages
        // of this process it shared until its exec.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char *arguments[] = {"sqlite3", "-csv", "-header", database.c_str(), sql.c_str(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, "sqlite3", &actions, nullptr, const_cast<char *const *>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("the sqlite3 shell did not run");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sqlite3 shell did not run");
            return;
        }
        maxRssKiB = std::max(maxRssKiB, usage.ru_maxrss);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["max_rss_mib"] = double(maxRssKiB) / 1024.0;
    state.counters["output_mib"] = double(QFile(outputPath()).size()) / (1024.0 * 1024.0);
}

void rowCounts(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(largestRowCount / 4)->Arg(largestRowCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_Sqlite3ShellCsv)->Apply(rowCounts);
BENCHMARK(BM_CsvExport)->Apply(rowCounts);
BENCHMARK(BM_MarkdownExport)->Apply(rowCounts);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
