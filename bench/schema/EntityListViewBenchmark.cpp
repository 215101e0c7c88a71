// The entity list after "SchemaMightHaveChanged" with every row expanded:
// 3,000 tables of five columns, one index each. Measured in the view: the
// GUI thread's work on the new outline (the longest pause of its event loop
// during the reload, up to the turn after the rows are taken) plus one paint
// of the tree, which lays out the open rows again after rows came or went.
// Three shapes: the same rows given again, a schema with one table more and
// one with a table and its index less (the rows inserted or removed where
// they stand, the others left alone). Goal: 50 ms at 3,000 tables (10.5 s
// with a full tree search per open row and a tool button per table).

#include "common/QtBenchmarkMain.h"

#include "common/EventLoopProbe.h"

#include "schema/EntityItemModel.h"
#include "schema/EntityListView.h"
#include "schema/EntityViewModel.h"

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DefaultDatabaseService.h"
#include "project/SheetNavigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

class Limits : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::int64_t(64) * 1024 * 1024; }
};

void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

enum class Change { none, addTable, dropTable };

void reload(benchmark::State &state, Change change)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.sqlite"));
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < 3000; ++i)
        sql += QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, a TEXT, b REAL, c BLOB, d);"
                              "CREATE INDEX t%1_a ON t%1(a);")
                   .arg(i);
    exec(path, sql + QStringLiteral("COMMIT;"));
    const DatabaseContext context(QUrl::fromLocalFile(path), QStringLiteral("bench"), DatabaseID::create(),
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    const auto service = DatabaseServiceFactory(std::make_shared<Limits>()).makeDatabaseService(context);
    SheetNavigator navigator;
    EntityListView view(service->metadata(), navigator);
    view.resize(400, 900);
    runUntil([&] { return view.model()->rowCount() > 0; });
    view.tree()->expandAll();
    QPixmap canvas(view.size());
    view.render(&canvas);

    double worst = 0;
    int added = 0;
    for (auto _ : state) {
        switch (change) {
        case Change::addTable:
            exec(path, QStringLiteral("CREATE TABLE added%1(x)").arg(added++));
            break;
        case Change::dropTable:
            // From the middle of the list; its index goes with it.
            exec(path, QStringLiteral("DROP TABLE t%1").arg(1500 + added++));
            break;
        case Change::none:
            exec(path, QStringLiteral("PRAGMA user_version = %1").arg(added++)); // no schema change
            break;
        }
        QElapsedTimer clock;
        double update = 0;
        if (change != Change::none) {
            // The view's own work on the new outline shows as the longest
            // pause of the GUI thread's event loop.
            bool published = false;
            const auto connection =
                QObject::connect(&view.viewModel(), &EntityViewModel::entitiesChanged, [&] { published = true; });
            const EventLoopProbe probe(2);
            view.viewModel().loadEntities();
            runUntil([&] { return published; });
            // The view takes the rows in the turn that publishes them: that
            // pause ends at the probe's next tick.
            QElapsedTimer after;
            after.start();
            runUntil([&] { return after.elapsed() >= 5; });
            update = std::max(0.0, probe.longestStallMs());
            QObject::disconnect(connection);
        } else {
            // The same rows again, as a reload of an unchanged schema that
            // is new to the view gives them.
            clock.start();
            view.model()->setEntities(view.viewModel().entities());
            update = double(clock.nsecsElapsed()) / 1e6;
        }
        QElapsedTimer paint;
        paint.start();
        view.render(&canvas);
        const double total = update + double(paint.nsecsElapsed()) / 1e6;
        worst = std::max(worst, total);
        state.SetIterationTime(total / 1e3);
    }
    state.counters["max_ms"] = worst;
    state.counters["expanded_tables"] = double(view.model()->rowCount(view.model()->index(0, 0)));
    service->close();
}

void BM_SameSchemaFullyExpanded(benchmark::State &state) { reload(state, Change::none); }
void BM_OneTableMoreFullyExpanded(benchmark::State &state) { reload(state, Change::addTable); }
void BM_OneTableLessFullyExpanded(benchmark::State &state) { reload(state, Change::dropTable); }
BENCHMARK(BM_SameSchemaFullyExpanded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_OneTableMoreFullyExpanded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_OneTableLessFullyExpanded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
