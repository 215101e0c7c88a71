// How long a workbench run takes to stop: from cancel() (Escape) to the
// progress at stopped, measured on the GUI thread, for a query that never
// ends and for a sort of a million rows by random(). Goal: 100 ms. The
// counter max_stop_ms is the slowest stop of all iterations.

#include "BenchSupport.h"
#include "common/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace execution_bench;

void measureStop(benchmark::State &state, const QString &sql)
{
    const DatabaseID id = DatabaseID::create();
    const auto service = openService(id);
    double slowest = 0;
    for (auto _ : state) {
        WorkbenchViewModel viewModel;
        attach(viewModel, service, id);
        viewModel.setFocusedStatement(sql);
        viewModel.executeCurrentStatement();
        // Let the statement get well under way (the sort is running by now).
        runFor(300);
        QElapsedTimer clock;
        clock.start();
        viewModel.cancel();
        runUntil([&] { return viewModel.databaseQueryInProgress() == ExecutionProgress::stopped; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        slowest = std::max(slowest, ms);
    }
    state.counters["max_stop_ms"] = benchmark::Counter(slowest);
    service->close();
}

void BM_StopEndlessRecursiveQuery(benchmark::State &state)
{
    measureStop(state, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                      "SELECT count(*) FROM n"));
}
BENCHMARK(BM_StopEndlessRecursiveQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StopSortByRandom(benchmark::State &state)
{
    measureStop(state, QStringLiteral("SELECT * FROM big ORDER BY random()"));
}
BENCHMARK(BM_StopSortByRandom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // The million-row file is made before any benchmark times anything.
    execution_bench::databasePath();
    return runQtBenchmarks(argc, argv);
}
