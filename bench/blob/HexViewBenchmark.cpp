#include "blob/BlobHexView.h"
#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

// Resident memory of the process, in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

// From nothing to a hex view of a 100 MB BLOB showing its first lines, then
// its last lines; memory is counted on top of the BLOB itself.
void BM_HexViewOpenAndScrollToEnd(benchmark::State &state)
{
    QByteArray blob(100 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 31);
    const qint64 before = residentBytes();
    qint64 grown = 0;
    for (auto _ : state) {
        BlobHexView view(blob);
        view.resize(600, 500);
        view.show();
        view.grab();
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        view.grab();
        grown = std::max(grown, residentBytes() - before);
    }
    state.counters["memory_MB"] = double(grown) / 1e6;
    state.counters["blob_MB"] = double(blob.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_HexViewOpenAndScrollToEnd)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
