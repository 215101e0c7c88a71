// Completion lookups of a database with many tables and views: the list for a
// typed fragment must come back well within a frame, and its cost must grow
// no faster than the number of names.

#include "SchemaVocabulary.h"

#include "editor/AutocompleteDataSource.h"

#include "common/QtBenchmarkMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// One loaded vocabulary per size, kept for the whole run.
AutocompleteDataSource &sourceWith(int entities)
{
    static std::map<int, editor_bench::SchemaVocabulary> loaded;
    auto found = loaded.find(entities);
    if (found == loaded.end())
        found = loaded.emplace(entities, editor_bench::loadVocabulary(entities)).first;
    return *found->second.source;
}

void runLookup(benchmark::State &state, const QString &fragment)
{
    AutocompleteDataSource &source = sourceWith(int(state.range(0)));
    qsizetype found = 0;
    for (auto _ : state) {
        const auto suggestions = source.suggestions(fragment);
        found = suggestions.size();
        benchmark::DoNotOptimize(suggestions.constData());
    }
    state.counters["suggestions"] = double(found);
    state.counters["candidates"] = double(source.all().size() + source.entities().size()
                                          + source.extendedStatements().size());
    state.SetComplexityN(state.range(0));
}

// A fragment that most ready-made statements match ("SELECT * FROM ...").
void BM_CompleteSelect(benchmark::State &state)
{
    runLookup(state, QStringLiteral("sel"));
}
BENCHMARK(BM_CompleteSelect)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// A table-name fragment that matches a few dozen names.
void BM_CompleteTableName(benchmark::State &state)
{
    runLookup(state, QStringLiteral("t_12"));
}
BENCHMARK(BM_CompleteTableName)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// A fragment that matches nothing: the bare scan.
void BM_CompleteNoMatch(benchmark::State &state)
{
    runLookup(state, QStringLiteral("zzz"));
}
BENCHMARK(BM_CompleteNoMatch)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The highlighter's question for every object name it colours.
void BM_IsEntity(benchmark::State &state)
{
    AutocompleteDataSource &source = sourceWith(int(state.range(0)));
    const QString name = QStringLiteral("\"T_999\"");
    for (auto _ : state)
        benchmark::DoNotOptimize(source.isEntity(name));
}
BENCHMARK(BM_IsEntity)->Arg(1000)->Arg(2000)->Unit(benchmark::kNanosecond);

// A whole read of the schema on the worker, from the request to the
// published vocabulary; the GUI thread only runs the continuations.
void BM_LoadSchema(benchmark::State &state)
{
    AutocompleteDataSource &source = sourceWith(int(state.range(0)));
    for (auto _ : state) {
        source.loadSchema();
        while (source.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSchema)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
