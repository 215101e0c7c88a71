// How free the GUI thread's event loop stays while a workbench run takes five
// seconds: a 10 ms timer ticks on the GUI thread while the run goes on, and a
// schema reload of the same database (the metadata service, as the entity
// list and completion ask for it after a change) is requested meanwhile and
// waits its turn behind the query. The counter max_stall_ms is the longest
// pause between two ticks beyond the timer's own 10 ms (goal: under 50 ms).

#include "BenchSupport.h"
#include "common/QtBenchmarkMain.h"

#include "common/EventLoopProbe.h"
#include "database_service/DatabaseMetadataService.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace execution_bench;

void BM_FiveSecondRunWithSchemaReload(benchmark::State &state)
{
    const DatabaseID id = DatabaseID::create();
    const auto service = openService(id);
    double longest = 0;
    for (auto _ : state) {
        bool schemaAnswered = false;
        WorkbenchViewModel viewModel;
        attach(viewModel, service, id);

        const EventLoopProbe probe(10);

        viewModel.setFocusedStatement(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                                     "SELECT count(*) FROM n"));
        viewModel.executeCurrentStatement();
        QTimer::singleShot(100, [&] {
            service->metadata()->schemaInformation(false).then(&viewModel, [&](QFuture<SchemaInformation> answer) {
                answer.waitForFinished();
                schemaAnswered = true;
            });
        });
        QTimer::singleShot(5000, Qt::PreciseTimer, &viewModel, [&] { viewModel.cancel(); });
        runUntil([&] { return viewModel.databaseQueryInProgress() == ExecutionProgress::stopped; });
        runUntil([&] { return schemaAnswered; });
        longest = std::max(longest, probe.longestStallMs());
    }
    state.counters["max_stall_ms"] = benchmark::Counter(std::max(0.0, longest));
    service->close();
}
BENCHMARK(BM_FiveSecondRunWithSchemaReload)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // The million-row file is made before any benchmark times anything.
    execution_bench::databasePath();
    return runQtBenchmarks(argc, argv);
}
