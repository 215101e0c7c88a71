// What one keystroke costs the GUI thread in the SQL editor, on a large text
// of mixed SQL (common/MixedSql.h, with statements that end inside a grammar
// ambiguity): an offscreen editor is shown, and characters are typed and
// taken out again in the middle or at the end of the text, at the pace of a
// fast typist (one key every 30 ms).
//
// For each key, "key_ms" is the time from the key press until the event loop
// is idle again: the edit, the tab's text, the statement focus, the
// colouring of the visible text with the shifted tree, and the repaint. The
// incremental parse runs on a worker thread meanwhile; when its tree comes
// back the visible text is coloured again, and "slice_max_ms" is the longest
// single turn of the event loop over the whole run (that colouring
// included). A 1 ms timer ticks throughout: "tick_gap_max_ms" is its longest
// pause. "parse_p50_ms" and "parse_max_ms" are the times from a key press
// until the tree has caught up with the text. Goal: key_p50 <= 16 ms,
// key_max and every slice <= 50 ms, flat in the size of the text.

#include "common/MixedSql.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTimer>
#include <QUuid>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int keystrokes = 120;
constexpr qint64 keyIntervalMs = 30;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until it is idle, as one turn after another; answers
// the longest turn in ms.
double runUntilIdle(QElapsedTimer &clock, qint64 untilMs)
{
    double longest = 0;
    do {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, elapsedMs(turn));
    } while (clock.elapsed() < untilMs);
    return longest;
}

void typeIntoLargeText(benchmark::State &state, bool atTheEnd)
{
    const std::u16string generated = bench_support::mixedSql(std::size_t(state.range(0)), true);
    auto content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
    content->setSql(QString::fromStdU16String(generated));
    SQLEditorConfiguration configuration;
    configuration.editorContent = content;
    int changes = 0;
    configuration.noteChangeDone = [&changes] { ++changes; };
    SQLEditor editor(std::move(configuration));
    editor.resize(1000, 700);
    editor.show();
    EditorTextView &view = editor.textView();
    const SyntaxTreeUpdater &tree = editor.coordinator().syntaxTree();
    QElapsedTimer wait;
    wait.start();
    while (!tree.isCurrent() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    const int length = int(content->sql().size());
    QTextCursor caret(view.document());
    caret.setPosition(atTheEnd ? length : length / 2);
    view.setTextCursor(caret);
    view.centerCursor();
    QCoreApplication::processEvents();

    // The ticker measures how long the event loop is ever held.
    QElapsedTimer sinceTick;
    double tickGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        tickGap = std::max(tickGap, elapsedMs(sinceTick));
        sinceTick.restart();
    });

    std::vector<double> keys;
    std::vector<double> parses;
    double slice = 0;
    bool typed = false;
    for (auto _ : state) {
        for (int key = 0; key < keystrokes; ++key) {
            QElapsedTimer clock;
            clock.start();
            if (key == 0) {
                ticker.start();
                sinceTick.start();
            }
            if (typed)
                QTest::keyClick(&view, Qt::Key_Backspace);
            else
                QTest::keyClick(&view, Qt::Key_X);
            typed = !typed;
            slice = std::max(slice, runUntilIdle(clock, 0));

            keys.push_back(elapsedMs(clock));
            // The rest of the typist's interval, and the tree's arrival.
            bool caughtUp = false;
            while (clock.elapsed() < keyIntervalMs || !caughtUp) {
                QElapsedTimer turn;
                turn.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                slice = std::max(slice, elapsedMs(turn));
                if (!caughtUp && tree.isCurrent()) { 
                    caughtUp = true;
                    parses.push_back(elapsedMs(clock));
                }
                if (clock.elapsed() > 5000)
                    break;
            }
        }
        ticker.stop();
        state.SetIterationTime(median(keys) / 1000.0);
    }
    state.counters["key_p50_ms"] = median(keys);
    state.counters["key_max_ms"] = *std::max_element(keys.begin(), keys.end());
    state.counters["slice_max_ms"] = slice;
    state.counters["tick_gap_max_ms"] = tickGap;
    state.counters["parse_p50_ms"] = median(parses);
    state.counters["parse_max_ms"] = parses.empty() ? 0 : *std::max_element(parses.begin(), parses.end());
    state.counters["changes"] = changes;
}

void BM_KeystrokeInTheMiddle(benchmark::State &state)
{
    typeIntoLargeText(state, false);
}

void BM_KeystrokeAtTheEnd(benchmark::State &state)
{
    typeIntoLargeText(state, true);
}

} // namespace

BENCHMARK(BM_KeystrokeInTheMiddle)->ArgName("kb")->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAtTheEnd)->ArgName("kb")->Arg(50)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
