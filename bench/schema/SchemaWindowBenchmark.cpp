// Building the schema window's tables on the GUI thread for a wide table:
// 2,000 columns of which 1,000 are foreign keys, and a parent referenced by
// 1,000 columns. Each iteration builds the view, lays it out and paints it
// once offscreen, as showing the window would. Goal: 50 ms for each (806 ms
// and 652 ms with a widget per link cell).

#include "common/QtBenchmarkMain.h"

#include "schema/ReferencesView.h"
#include "schema/SchemaTableView.h"

#include "database_service/DatabaseMetadataService.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

QList<ColumnInfo> wideColumns()
{
    QList<ColumnInfo> columns;
    for (int i = 0; i < 2000; ++i) {
        ColumnInfo column;
        column.cid = i;
        column.name = QStringLiteral("column_%1").arg(i);
        column.declaredType = QStringLiteral("INTEGER");
        column.typeAffinity = ColumnInfo::Affinity::INTEGER;
        if (i % 2 == 1) {
            ColumnInfo::ForeignKey key;
            key.table = QStringLiteral("parent_%1").arg(i);
            key.fromColumn = column.name;
            key.toColumn = QStringLiteral("id");
            key.onDelete = QStringLiteral("CASCADE");
            key.onUpdate = QStringLiteral("NO ACTION");
            column.references = key;
        }
        columns.append(column);
    }
    return columns;
}

void render(QWidget &view)
{
    view.resize(1100, 800);
    QPixmap canvas(view.size());
    view.render(&canvas);
}

void BM_ColumnsWithForeignKeys(benchmark::State &state)
{
    const QList<ColumnInfo> columns = wideColumns();
    const SchemaDetailViewModel::ForeignKeyCheck check = QList<ForeignKeyViolation>();
    for (auto _ : state) {
        SchemaTableView view(QStringLiteral("wide"), columns, {}, nullptr, check, {});
        render(view);
    }
}
BENCHMARK(BM_ColumnsWithForeignKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferencedByManyColumns(benchmark::State &state)
{
    References references;
    for (int i = 0; i < 1000; ++i)
        references.forTable[QStringLiteral("parent")].append(
            ReferenceNode{QStringLiteral("child_%1").arg(i), QStringLiteral("parent"), QStringLiteral("parent_id"),
                          QStringLiteral("id")});
    for (auto _ : state) {
        ReferencesView view(QStringLiteral("parent"), references, nullptr, {});
        render(view);
    }
}
BENCHMARK(BM_ReferencedByManyColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
