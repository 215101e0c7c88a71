// How the results area copes with a long run: executeAll of 10,000 one-line
// statements, then from the run's results arriving on the GUI thread to the
// operation list's first painted frame, and paging through the list from the
// top to the bottom.

#include "BenchSupport.h"

#include "execution/OperationListView.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/ResultsGroupView.h"
#include "execution/WorkbenchViewModel.h"

#include "project/SQLEditorContent.h"
#include "project/WarningBar.h"
#include "widgets/BetterTable.h"

#include "common/PagingTimes.h"
#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using bench_support::millisecondsSince;

namespace {

constexpr int statementCount = 10'000;

// One line per statement: inserts, reads of one row, updates and counts.
QString mixedStatements()
{
    QString sql;
    for (int i = 0; i < statementCount; ++i) {
        switch (i % 4) {
        case 0:
            sql += QStringLiteral("INSERT INTO items(name) VALUES ('item %1');\n").arg(i);
            break;
        case 1:
            sql += QStringLiteral("SELECT id, name FROM items WHERE id = %1;\n").arg(i / 4 + 1);
            break;
        case 2:
            sql += QStringLiteral("UPDATE items SET name = name || '+' WHERE id = %1;\n").arg(i / 4 + 1);
            break;
        default:
            sql += QStringLiteral("SELECT count(*) FROM items;\n");
            break;
        }
    }
    return sql;
}

// A workbench's view model and results area over a fresh file, the area
// shown at 1000 by 700 pixels on the operation list.
struct ShownWorkbench {
    QTemporaryDir folder;
    DatabaseID id = DatabaseID::create();
    std::shared_ptr<DefaultDatabaseService> service;
    std::shared_ptr<SQLEditorContent> tab =
        std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query"));
    WarningBar warningBar;
    OperationResultsViewModel results;
    WorkbenchViewModel viewModel;
    ResultsGroupView group{&results, {}, {}};

    ShownWorkbench()
    {
        const QString path = folder.filePath(QStringLiteral("operations.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("bench"), id,
                                      ConnectionConfiguration{}, DatabaseConfiguration{},
                                      FileMode::requiresSecurityScope);
        service = DatabaseServiceFactory(std::make_shared<execution_bench::Limits>()).makeDatabaseService(context);
        execution_bench::attach(viewModel, service, id);
        viewModel.setEditorErrorExecutionMode(ExecuteMode::ignoreErrors);
        viewModel.setWarningBar(&warningBar);
        viewModel.setModel(&results);
        viewModel.setTabItem(tab);
        viewModel.setNotificationCallback([](const DatabaseID &, const QSet<QString> &) {});
        QObject::connect(&viewModel, &WorkbenchViewModel::queryResultTabVisibleChanged, &group,
                         [this] { group.setQueryResultTabVisible(viewModel.queryResultTabVisible()); });
        group.resize(1000, 700);
        group.show();
        QCoreApplication::processEvents();
        // The figures are about the results area, not the disk: no sync per
        // statement on this connection.
        runAll(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    ~ShownWorkbench() { service->close(); }

    [[nodiscard]] BetterTable *table() const { return group.operationList()->table(); }

    void runAll(const QString &sql)
    {
        tab->setSql(sql);
        viewModel.executeAll();
        // Sleeps until the next event comes, so that the worker has the CPU.
        while (!viewModel.runActionsEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void BM_RunToOperationListFrame(benchmark::State &state)
{
    const QString sql = mixedStatements();
    ShownWorkbench shown;
    double worst = 0;
    double worstRun = 0;
    for (auto _ : state) {
        // The results arrive: from there on everything runs on this thread
        // until the first frame of the list is painted.
        std::chrono::steady_clock::time_point arrived;
        double elapsed = 0;
        const auto runStart = std::chrono::steady_clock::now();
        const QMetaObject::Connection onArrival =
            QObject::connect(&shown.results, &OperationResultsViewModel::operationResultChanged, [&] {
                if (shown.results.hasDisplayableResult())
                    arrived = std::chrono::steady_clock::now();
            });
        const QMetaObject::Connection onStop =
            QObject::connect(&shown.viewModel, &WorkbenchViewModel::databaseQueryInProgressChanged, [&] {
                if (shown.viewModel.runActionsEnabled()) {
                    shown.table()->viewport()->repaint();
                    elapsed = millisecondsSince(arrived);
                }
            });
        shown.runAll(sql);
        QObject::disconnect(onArrival);
        QObject::disconnect(onStop);
        worstRun = std::max(worstRun, millisecondsSince(runStart));
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        if (shown.table()->model()->rowCount() != statementCount)
            state.SkipWithError("the operation list does not show every statement");
    }
    state.counters["worst_ms"] = worst;
    state.counters["run_ms"] = worstRun;
    state.counters["rows"] = double(shown.table()->model()->rowCount());
}
BENCHMARK(BM_RunToOperationListFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PageThroughOperationList(benchmark::State &state)
{
    ShownWorkbench shown;
    shown.runAll(mixedStatements());
    std::vector<double> stepTimes;
    long steps = 0;
    for (auto _ : state) {
        shown.table()->verticalScrollBar()->setValue(0);
        shown.table()->viewport()->repaint();
        const bench_support::PageWalk walk = bench_support::pageToTheBottom(*shown.table(), stepTimes);
        steps = walk.steps;
        state.SetIterationTime(walk.milliseconds / 1000.0);
    }
    state.counters["steps"] = double(steps);
    bench_support::setStepCounters(state, stepTimes);
}
BENCHMARK(BM_PageThroughOperationList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
