#include "blob/BlobHexView.h"
#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>

#include <chrono>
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

// Select All and Copy in the hex view of a BLOB of range(0) bytes: the time
// the GUI thread spends and the memory the copy adds beside the dump text it
// puts on the clipboard. Up to the copy limit (1 MiB of BLOB) the lines are
// copied; above it the copy is refused with a message. Bounds: 50 ms, memory
// within 2x the text copied.
void BM_HexSelectAllAndCopy(benchmark::State &state)
{
    QByteArray blob(state.range(0), Qt::Uninitialized);
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 31);
    BlobHexView view(blob);
    view.resize(600, 500);
    view.show();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&view, &selectAll);
    qint64 grown = 0;
    qint64 copied = 0;
    double worst = 0;
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        const qint64 before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        const bool done = view.copySelection();
        const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, elapsed);
        grown = std::max(grown, residentBytes() - before);
        copied = done ? QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size() : 0;
        state.SetIterationTime(elapsed / 1000.0);
        for (QWidget *alert : view.findChildren<QMessageBox *>())
            delete alert;
    }
    state.counters["worst_ms"] = worst;
    state.counters["bound_ms"] = 50;
    state.counters["copied_MB"] = double(copied) / 1e6;
    state.counters["memory_MB"] = double(grown) / 1e6;
}

} // namespace

BENCHMARK(BM_HexViewOpenAndScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexSelectAllAndCopy)
    ->Arg(BlobHexView::maximumCopiedLines * 16)
    ->Arg(100 * 1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
