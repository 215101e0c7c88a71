// What find costs the GUI thread on a 5 MB editor text (mixed SQL,
// common/MixedSql.h) in a shown offscreen editor: the find bar is opened and
// a search text typed into it one key at a time (every key starts a new
// incremental search), then the next match is asked for again and again.
//
// "slice_max_ms" is the longest single turn of the event loop from the first
// key until the last search has come back, and "tick_gap_max_ms" the longest
// lateness of a 1 ms timer meanwhile; "search_ms" is the time from the last key
// until its matches are counted, "key_max_ms" the longest key press into the
// field, "next_max_ms" the longest F3. Goal: every
// slice and tick gap <= 50 ms (bound_ms), whatever the number of matches.

#include "common/EventLoopProbe.h"
#include "common/MixedSql.h"
#include "editor/EditorTextView.h"
#include "editor/EditorView.h"
#include "editor/FindBar.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QUuid>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr std::size_t textKb = 5 * 1024;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void findInLargeText(benchmark::State &state, const QString &needle)
{
    auto content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
    content->setSql(QString::fromStdU16String(bench_support::mixedSql(textKb, true)));
    SQLEditorConfiguration configuration;
    configuration.editorContent = content;
    SQLEditor editor(std::move(configuration));
    editor.resize(1000, 700);
    editor.show();
    QElapsedTimer wait;
    wait.start();
    while (!editor.coordinator().syntaxTree().isCurrent() && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    FindBar &bar = editor.editorView().findBar();
    bar.open(false);
    QCoreApplication::processEvents();

    double slice = 0;
    double tickGap = 0;
    double search = 0;
    double next = 0;
    double key = 0;
    const auto turnUntil = [&](const std::function<bool()> &done) {
        QElapsedTimer limit;
        limit.start();
        do {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            slice = std::max(slice, elapsedMs(turn));
        } while (!done() && limit.elapsed() < 30000);
    };
    for (auto _ : state) {
        bar.searchField().clear();
        turnUntil([&] { return !bar.isSearching(); });
        const EventLoopProbe probe(1);
        slice = 0;
        QElapsedTimer clock;
        for (const QChar character : needle) {
            clock.start();
            QTest::keyClick(&bar.searchField(), character.toLatin1());
            key = std::max(key, elapsedMs(clock));
            // The next key comes before the search of this one is done.
            turnUntil([&] { return clock.elapsed() >= 30; });
        }
        turnUntil([&] { return !bar.isSearching(); });
        search = elapsedMs(clock);
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer one;
            one.start();
            QTest::keyClick(&bar.searchField(), Qt::Key_F3);
            turnUntil([&] { return !bar.isSearching(); });
            next = std::max(next, elapsedMs(one));
        }
        tickGap = probe.longestStallMs();
        state.SetIterationTime(search / 1000.0);
    }
    state.counters["slice_max_ms"] = slice;
    state.counters["tick_gap_max_ms"] = tickGap;
    state.counters["search_ms"] = search;
    state.counters["next_max_ms"] = next;
    state.counters["key_max_ms"] = key;
    state.counters["matches"] = double(bar.matchCount());
    state.counters["marks"] = bar.markCount();
    state.counters["bound_ms"] = 50;
}

void BM_FindFrequentWord(benchmark::State &state)
{
    findInLargeText(state, QStringLiteral("select"));
}

void BM_FindRareText(benchmark::State &state)
{
    findInLargeText(state, QStringLiteral("zq_nowhere"));
}

} // namespace

BENCHMARK(BM_FindFrequentWord)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRareText)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
