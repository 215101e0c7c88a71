// Long values on screen: paging a result of 1,000 rows whose text column
// holds 100 KB a cell, repainting a cell of one 50 MB BLOB, and showing a
// value of one 1 MB word in the cell inspector, from the click to the first
// painted frame. Bounds: 16 ms a paging step or repaint, 50 ms for the
// inspector. Beside the inspector, a bare QPlainTextEdit given the same
// word with the same wrapping, to show what laying it out whole would cost.

#include "execution/DatabaseWorkbenchSidebarRight.h"
#include "execution/QueryResultTable.h"
#include "execution/QueryResultViewModel.h"
#include "execution/ResultsView.h"

#include "database_service/QueryResult.h"
#include "database_service/ResultRows.h"

#include "common/PagingTimes.h"
#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using bench_support::millisecondsSince;

namespace {

constexpr double pagingBoundMs = 16;
constexpr double inspectorBoundMs = 50;

std::shared_ptr<QueryResult> resultOf(QStringList names, std::shared_ptr<const ResultRows> rows)
{
    auto result = std::make_shared<QueryResult>();
    result->setColumnNames(std::move(names));
    result->setElements(std::move(rows));
    return result;
}

// 1,000 rows: an id, a 100 KB text (one word, then a line break and more),
// and a short name.
std::shared_ptr<QueryResult> longTexts()
{
    ResultRows::Builder builder(3);
    std::string text(100'000, 'x');
    text[50'000] = '\n';
    for (int row = 0; row < 1000; ++row) {
        builder.addInteger(row);
        text[0] = char('a' + row % 26);
        builder.addText(text);
        builder.addText("row " + std::to_string(row));
        builder.endRow();
    }
    return resultOf({QStringLiteral("id"), QStringLiteral("body"), QStringLiteral("name")}, builder.finish());
}

std::shared_ptr<QueryResult> oneBigBlob()
{
    ResultRows::Builder builder(2);
    const std::vector<char> bytes(50'000'000, '\x7f');
    builder.addInteger(1);
    builder.addBlob(bytes.data(), bytes.size());
    builder.endRow();
    return resultOf({QStringLiteral("id"), QStringLiteral("data")}, builder.finish());
}

struct ShownTable {
    QueryResultViewModel model;
    QueryResultTable table{&model};

    explicit ShownTable(std::shared_ptr<QueryResult> result)
    {
        model.setQueryResult(std::move(result));
        table.resize(1000, 700);
        table.show();
        QCoreApplication::processEvents();
    }
};

void BM_PageLongTexts(benchmark::State &state)
{
    ShownTable shown(longTexts());
    std::vector<double> stepTimes;
    for (auto _ : state) {
        shown.table.verticalScrollBar()->setValue(0);
        shown.table.viewport()->repaint();
        const bench_support::PageWalk walk = bench_support::pageToTheBottom(shown.table, stepTimes);
        state.SetIterationTime(walk.milliseconds / 1000.0);
    }
    bench_support::setStepCounters(state, stepTimes);
    state.counters["bound_ms"] = pagingBoundMs;
}
BENCHMARK(BM_PageLongTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintBigBlobCell(benchmark::State &state)
{
    ShownTable shown(oneBigBlob());
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shown.table.viewport()->repaint();
        const double elapsed = millisecondsSince(start);
        times.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    bench_support::setStepCounters(state, times);
    state.counters["bound_ms"] = pagingBoundMs;
}
BENCHMARK(BM_RepaintBigBlobCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

const QString &oneMegabyteWord()
{
    static const QString word(1'000'000, QLatin1Char('f'));
    return word;
}

// Two rows of one 1 MB word each (as hex() of a 500 KB BLOB gives).
std::shared_ptr<QueryResult> megabyteWords()
{
    ResultRows::Builder builder(1);
    const std::string word = oneMegabyteWord().toStdString();
    builder.addText(word);
    builder.endRow();
    builder.addText("e" + word.substr(1));
    builder.endRow();
    return resultOf({QStringLiteral("hex")}, builder.finish());
}

// From a click on a cell holding the word to the inspector's first painted
// frame showing it: the cell's value read, the inspector state handed over,
// the text laid out and drawn.
void BM_InspectOneMegabyteWord(benchmark::State &state)
{
    QueryResultViewModel model;
    model.setQueryResult(megabyteWords());
    DatabaseWorkbenchSidebarRight inspector(InspectorState::hidden(), true);
    ResultsView view(&model, {.showInspector = [&inspector](const InspectorState &shown) {
                                  inspector.setShowInspector(shown);
                              }});
    view.resize(700, 300);
    view.show();
    inspector.resize(320, 800);
    inspector.show();
    QCoreApplication::processEvents();
    double worst = 0;
    int row = 0;
    for (auto _ : state) {
        // The other row each time, so that the inspector changes.
        row = 1 - row;
        const auto start = std::chrono::steady_clock::now();
        view.selectCell({row, 0});
        QCoreApplication::sendPostedEvents();
        inspector.repaint();
        const double elapsed = millisecondsSince(start);
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["bound_ms"] = inspectorBoundMs;
}
BENCHMARK(BM_InspectOneMegabyteWord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same word, or its first `range(0)` characters, in a bare
// QPlainTextEdit wrapping as the inspector did before it bounded the text.
void BM_BarePlainTextEditWord(benchmark::State &state)
{
    const QString value = oneMegabyteWord().left(state.range(0));
    for (auto _ : state) {
        QPlainTextEdit edit;
        edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit.resize(320, 800);
        edit.show();
        const auto start = std::chrono::steady_clock::now();
        edit.setPlainText(value);
        edit.repaint();
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
}
BENCHMARK(BM_BarePlainTextEditWord)->Arg(20'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
