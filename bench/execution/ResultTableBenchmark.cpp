// How the result table copes with a large result: from publishing a result
// of 100,000 rows by 10 columns to the first painted frame, paging from the
// top to the bottom, and how many cells the table reads per frame.

#include "execution/QueryResultTable.h"
#include "execution/QueryResultViewModel.h"

#include "database_service/QueryResult.h"
#include "database_service/ResultRows.h"

#include "common/PagingTimes.h"
#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QIdentityProxyModel>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using bench_support::millisecondsSince;

namespace {

constexpr int rowCount = 100'000;
constexpr int columnCount = 10;

// Builds the result once per benchmark, outside the timed part. Column types repeat in threes:
// columns 0, 3, 6 and 9 hold integers, 1, 4 and 7 text, 2, 5 and 8 reals. Row 2 thus has 23 in
// column 3 and "value 2 of column 4" in column 4.
std::shared_ptr<QueryResult> bigResult()
{
    ResultRows::Builder builder(columnCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            if (column % 3 == 0)
                builder.addInteger(std::int64_t(row) * columnCount + column);
            else if (column % 3 == 1)
                builder.addText("value " + std::to_string(row) + " of column " + std::to_string(column));
            else
                builder.addReal(row / 7.0);
        }
        builder.endRow();
    }
    auto result = std::make_shared<QueryResult>();
    QStringList names;
    for (int column = 0; column < columnCount; ++column)
        names << QStringLiteral("column_%1").arg(column);
    result->setColumnNames(names);
    result->setElements(builder.finish());
    return result;
}

// Counts the table's reads of its cells, passing them on unchanged.
class CountingProxy : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++calls;
        return QIdentityProxyModel::data(index, role);
    }
    // Mutable because data() is const. The benchmarks set it to 0 just before the part whose reads
    // they count.
    mutable long calls = 0;
};

// A shown table of 1000 by 700 pixels that reads its cells through a
// counting proxy.
struct ShownTable {
    // Declared before the table, which keeps a pointer to it: members are destroyed in reverse
    // order, so the model outlives the table.
    QueryResultViewModel model;
    QueryResultTable table{&model};
    CountingProxy proxy;

    ShownTable()
    {
        proxy.setSourceModel(table.resultModel());
        // From here the table's reads pass through the proxy to the table's own result model.
        table.setModel(&proxy);
        table.resize(1000, 700);
        table.show();
        // Handles the events of showing and resizing, so that the viewport is laid out before
        // anything is measured.
        QCoreApplication::processEvents();
    }

    [[nodiscard]] long visibleCells() const
    {
        // The added row stands for one cut off at the bottom edge; a height of 95 with rows of 20
        // would give 4 + 1 = 5.
        const int rows = table.viewport()->height() / QueryResultTable::rowHeight + 1;
        int columns = 0;
        for (int column = 0; column < table.model()->columnCount(); ++column)
            columns += table.columnViewportPosition(column) < table.viewport()->width() ? 1 : 0;
        return long(rows) * columns;
    }
};

void BM_PublishToFirstFrame(benchmark::State &state)
{
    const auto result = bigResult();
    ShownTable shown;
    double worst = 0;
    long dataCalls = 0;
    for (auto _ : state) {
        // Each iteration starts from an empty, already painted table, and this reset stays outside
        // the measured time.
        shown.model.clear();
        shown.table.viewport()->repaint();
        shown.proxy.calls = 0;
        const auto start = std::chrono::steady_clock::now();
        shown.model.setQueryResult(result);
        // repaint() paints before it returns, so the first frame falls inside the measured time;
        // update() would only schedule it.
        shown.table.viewport()->repaint();
        const double elapsed = millisecondsSince(start);
        // Overwritten each time, so the counter reports the last iteration, while worst keeps the
        // slowest of all.
        dataCalls = shown.proxy.calls;
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["data_calls"] = double(dataCalls);
    state.counters["visible_cells"] = double(shown.visibleCells());
}
BENCHMARK(BM_PublishToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PageTopToBottom(benchmark::State &state)
{
    const auto result = bigResult();
    ShownTable shown;
    shown.model.setQueryResult(result);
    std::vector<double> stepTimes;
    long steps = 0;
    long dataCalls = 0;
    for (auto _ : state) {
        shown.table.verticalScrollBar()->setValue(0);
        shown.table.viewport()->repaint();
        // Reset after the repaint at the top, so only reads made while paging count.
        shown.proxy.calls = 0;
        const bench_support::PageWalk walk = bench_support::pageToTheBottom(shown.table, stepTimes);
        steps = walk.steps;
        dataCalls = shown.proxy.calls;
        state.SetIterationTime(walk.milliseconds / 1000.0);
    }
    state.counters["steps"] = double(steps);
    bench_support::setStepCounters(state, stepTimes);
    // At least 1 as divisor, so a walk without steps doesn't divide by zero.
    state.counters["data_calls_per_step"] = double(dataCalls) / double(std::max(steps, 1L));
    state.counters["visible_cells"] = double(shown.visibleCells());
}
BENCHMARK(BM_PageTopToBottom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Widgets need a QApplication, not just a QCoreApplication.
    return runQtBenchmarks<QApplication>(argc, argv);
}
