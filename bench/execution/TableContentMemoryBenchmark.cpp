// The resident memory of a process that shows the table content sheet for a
// table of 1,000,000 rows (the service's row limit applies), measured once
// the sheet has read the table and drawn it. Counters: the resident size
// (VmRSS) and its peak (VmHWM) in MB.
//
// By default it draws offscreen on a generated table. table-memory.sh runs it
// under Xvfb on the same file as DB Browser for SQLite and reads both
// processes' memory in the same way: PELORAX_TABLE_DB names the database
// file, PELORAX_TABLE_NAME the table, and PELORAX_HOLD_SECONDS keeps the
// sheet on screen that long after it has drawn.

#include "common/ProcessStatus.h"
#include "common/QtBenchmarkMain.h"

#include "execution/TableResultView.h"
#include "execution/TableResultViewModel.h"

#include "BenchSupport.h"

#include "project/AppDatabaseServiceLimits.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>


namespace {

// Runs the event loop for `milliseconds`.
void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_ShowMillionRowTable(benchmark::State &state)
{
    const QString given = qEnvironmentVariable("PELORAX_TABLE_DB");
    const QString table = qEnvironmentVariable("PELORAX_TABLE_NAME", QStringLiteral("big"));
    const int holdSeconds = qEnvironmentVariableIntValue("PELORAX_HOLD_SECONDS");
    for (auto _ : state) {
        const DatabaseID id = DatabaseID::create();
        const DatabaseContext context(QUrl::fromLocalFile(given.isEmpty() ? execution_bench::databasePath() : given),
                                      QStringLiteral("bench"), id, ConnectionConfiguration{}, DatabaseConfiguration{},
                                      FileMode::requiresSecurityScope);
        // The application's own limits: the row limit and the memory budget.
        std::shared_ptr<DatabaseService> service =
            DatabaseServiceFactory(std::make_shared<AppDatabaseServiceLimits>()).makeDatabaseService(context);
        QDialog sheet;
        auto *layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new TableResultView(service, table, [&sheet] { sheet.reject(); });
        layout->addWidget(view);
        sheet.show();
        QEventLoop loop;
        QObject::connect(view->viewModel(), &TableResultViewModel::loadingChanged, &loop, &QEventLoop::quit);
        if (view->viewModel()->loading() != TableResultViewModel::LoadingStatus::done)
            loop.exec();
        spin(500); // drawn
        if (holdSeconds > 0)
            spin(holdSeconds * 1000);
        state.counters["rss_MB"] = double(statusKilobytes("VmRSS")) / 1000.0;
        state.counters["peak_MB"] = double(statusKilobytes("VmHWM")) / 1000.0;
        service->close();
    }
}

} // namespace

BENCHMARK(BM_ShowMillionRowTable)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
