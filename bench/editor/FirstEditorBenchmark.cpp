// What the first SQL editor of a process costs the GUI thread: the program
// starts compiling the highlight query on a worker, and the first editor
// (a database's first selection) is shown at once on a text of mixed SQL.
// The editor shows plain text and colours itself when the query arrives. A
// plain text view is shown first, as the project window is before any
// database is selected.
//
// "create_ms" is the time to make and show the editor, "slice_max_ms" the
// longest turn of the event loop until its text is coloured, and
// "tick_gap_max_ms" the longest lateness of a 1 ms timer over the same time;
// "coloured_ms" is the time from the program's start until the first line
// is coloured. Goal: create, every slice and tick gap <= 50 ms (bound_ms).

#include "common/EventLoopProbe.h"
#include "common/MixedSql.h"
#include "editor/EditorTextView.h"
#include "editor/HighlightQuery.h"
#include "editor/SQLEditor.h"
#include "project/EditorStyle.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_FirstEditorOfTheProcess(benchmark::State &state)
{
    // The project window is on screen before a database is selected: the
    // widgets and the fonts are set up already.
    QPlainTextEdit window;
    window.setFont(EditorStyle::font());
    window.setPlainText(QStringLiteral("SELECT 1;"));
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer sinceStart;
        sinceStart.start();
        HighlightQuery::instance().load();

        const EventLoopProbe probe(1);

        QElapsedTimer create;
        create.start();
        auto content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
        content->setSql(QString::fromStdU16String(bench_support::mixedSql(20, true)));
        SQLEditorConfiguration configuration;
        configuration.editorContent = content;
        SQLEditor editor(std::move(configuration));
        editor.resize(1000, 700);
        editor.show();
        const double created = elapsedMs(create);

        double slice = 0;
        const auto coloured = [&] { return !editor.textView().document()->firstBlock().layout()->formats().isEmpty(); };
        while (!coloured() && sinceStart.elapsed() < 30000) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            slice = std::max(slice, elapsedMs(turn));
        }
        state.SetIterationTime(elapsedMs(sinceStart) / 1000.0);
        state.counters["create_ms"] = created;
        state.counters["slice_max_ms"] = slice;
        state.counters["tick_gap_max_ms"] = probe.longestStallMs();
        state.counters["coloured_ms"] = elapsedMs(sinceStart);
        state.counters["bound_ms"] = 50;
    }
}

} // namespace

// Once: only the first editor of a process meets an uncompiled query.
BENCHMARK(BM_FirstEditorOfTheProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
