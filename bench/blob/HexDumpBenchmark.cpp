/*
 * Times the hex dump of whole BLOBs of 1 MiB and 64 MiB, and of 40-line screens from a 100 MiB
 * one.
 */
#include "blob/HexDump.h"
#include "blob/HexDumpLines.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray blobOf(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    // The product alone would repeat every 256 bytes; the shifted index varies it.
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 7));
    return data;
}

void BM_HexDump(benchmark::State &state)
{
    const QByteArray data = blobOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(hexDump(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

// What the hex view formats for one screen of lines.
void BM_HexDumpScreen(benchmark::State &state)
{
    const HexDumpLines lines(blobOf(100 * 1024 * 1024));
    qsizetype first = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lines.text(first, 40));
        // Jumps to a distant screen; the remainder keeps first below lineCount().
        first = (first + 104729) % lines.lineCount();
    }
}

} // namespace

BENCHMARK(BM_HexDump)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexDumpScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
