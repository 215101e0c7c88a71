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
//
// The long-line shapes type into the middle of one line of 25,000 and
// 100,000 characters (a ".dump" line with a BLOB literal), in the editor and,
// side by side, in a bare QPlainTextEdit on the same text with the same keys.
// Goal: the editor's key_p50 within 1.2x the bare view's.

#include "common/MixedSql.h"
#include "editor/EditorTextView.h"
#include "editor/HighlightQuery.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/EditorStyle.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QUuid>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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

// Types into `view` (already shown, its caret placed) and reports the
// figures; `caughtUp` tells when the syntax tree has caught up with the text
// (always for a bare text view).
void typeInto(benchmark::State &state, QPlainTextEdit &view, const std::function<bool()> &caughtUpWith,
              Qt::Key key)
{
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
        for (int index = 0; index < keystrokes; ++index) {
            QElapsedTimer clock;
            clock.start();
            if (index == 0) {
                ticker.start();
                sinceTick.start();
            }
            if (typed)
                QTest::keyClick(&view, Qt::Key_Backspace);
            else
                QTest::keyClick(&view, key);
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
                if (!caughtUp && caughtUpWith()) {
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
}

// An editor on `text`, shown, its tree parsed and the caret at `caret`.
struct ShownEditor
{
    ShownEditor(const QString &text, int caret)
        : content(std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL")))
    {
        content->setSql(text);
        SQLEditorConfiguration configuration;
        configuration.editorContent = content;
        configuration.noteChangeDone = [this] { ++changes; };
        editor = std::make_unique<SQLEditor>(std::move(configuration));
        editor->resize(1000, 700);
        editor->show();
        const SyntaxTreeUpdater &tree = editor->coordinator().syntaxTree();
        QElapsedTimer wait;
        wait.start();
        while ((!tree.isCurrent() || !HighlightQuery::instance().isLoaded()) && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EditorTextView &view = editor->textView();
        QTextCursor cursor(view.document());
        cursor.setPosition(caret);
        view.setTextCursor(cursor);
        view.centerCursor();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<SQLEditorContent> content;
    std::unique_ptr<SQLEditor> editor;
    int changes = 0;
};

void typeIntoLargeText(benchmark::State &state, bool atTheEnd)
{
    const QString text = QString::fromStdU16String(bench_support::mixedSql(std::size_t(state.range(0)), true));
    ShownEditor shown(text, atTheEnd ? int(text.size()) : int(text.size()) / 2);
    const SyntaxTreeUpdater &tree = shown.editor->coordinator().syntaxTree();
    typeInto(state, shown.editor->textView(), [&] { return tree.isCurrent(); }, Qt::Key_X);
    state.counters["changes"] = shown.changes;
}

// A ".dump" of a table with one BLOB: a few short lines around one line of
// `lineLength` characters, most of it the BLOB's X'...' literal. The caret is
// in the middle of the long line.
QString dumpWithLongLine(int lineLength)
{
    const QString head = QStringLiteral("INSERT INTO files VALUES(7,'photo.jpg',X'");
    const QString tail = QStringLiteral("');");
    QString hex;
    hex.reserve(lineLength);
    static const char digits[] = "0123456789ABCDEF";
    for (int index = 0; hex.size() < lineLength - head.size() - tail.size(); ++index)
        hex += QLatin1Char(digits[(index * 7 + index / 3) % 16]);
    return QStringLiteral("PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n"
                          "CREATE TABLE files(id INTEGER PRIMARY KEY, name TEXT, data BLOB);\n") +
           head + hex + tail + QStringLiteral("\nCOMMIT;\n");
}

int middleOfTheLongLine(const QString &text)
{
    const int start = int(text.indexOf(QStringLiteral("INSERT")));
    return start + int(text.indexOf(u'\n', start) - start) / 2;
}

void BM_KeystrokeInALongLine(benchmark::State &state)
{
    const QString text = dumpWithLongLine(int(state.range(0)));
    ShownEditor shown(text, middleOfTheLongLine(text));
    const SyntaxTreeUpdater &tree = shown.editor->coordinator().syntaxTree();
    typeInto(state, shown.editor->textView(), [&] { return tree.isCurrent(); }, Qt::Key_A);
}

// The same text and keys in a bare QPlainTextEdit, as the platform alone
// costs: the figure the editor is held to (key_p50 within 1.2x).
void BM_KeystrokeInALongLineBareQt(benchmark::State &state)
{
    const QString text = dumpWithLongLine(int(state.range(0)));
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.setFont(EditorStyle::font());
    view.setPlainText(text);
    view.resize(1000, 700);
    view.show();
    QTextCursor cursor(view.document());
    cursor.setPosition(middleOfTheLongLine(text));
    view.setTextCursor(cursor);
    view.centerCursor();
    QCoreApplication::processEvents();
    typeInto(state, view, [] { return true; }, Qt::Key_A);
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
BENCHMARK(BM_KeystrokeInALongLine)->ArgName("chars")->Arg(25000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInALongLineBareQt)->ArgName("chars")->Arg(25000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAtTheEnd)->ArgName("kb")->Arg(50)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
