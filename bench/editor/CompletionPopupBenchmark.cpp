// What the GUI thread pays when the completion list is opened or refreshed
// on a database with many tables and views: the items for the caret, made
// from the vocabulary, handed to the popup, which resets its list, selects
// the first row and is drawn. "sel" matches one keyword and every ready-made
// SELECT statement (one per table and view); Ctrl+Space without a word
// lists every table and view. Goal: within a frame (16 ms) for 2000 names.

#include "SchemaVocabulary.h"

#include "database_service/DatabaseMetadataService.h"
#include "editor/CompletionPopup.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QTextCursor>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Editor
{
    editor_bench::SchemaVocabulary vocabulary;
    std::unique_ptr<SQLEditor> editor;
};

// One shown editor per size, bound to that database, kept for the run.
Editor &editorWith(int entities)
{
    static std::map<int, Editor> editors;
    auto found = editors.find(entities);
    if (found != editors.end())
        return found->second;
    Editor entry;
    entry.vocabulary = editor_bench::loadVocabulary(entities);
    SQLEditorConfiguration configuration;
    configuration.editorContent = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
    configuration.databaseId = entry.vocabulary.service->metadata()->id();
    configuration.autocompleteDS = entry.vocabulary.source;
    entry.editor = std::make_unique<SQLEditor>(std::move(configuration));
    entry.editor->resize(800, 600);
    entry.editor->show();
    QCoreApplication::processEvents();
    return editors.emplace(entities, std::move(entry)).first->second;
}

void runCompletion(benchmark::State &state, const QString &text, CompletionInvoked invoked)
{
    Editor &entry = editorWith(int(state.range(0)));
    EditorTextView &view = entry.editor->textView();
    view.setPlainText(text);
    QTextCursor cursor(view.document());
    cursor.movePosition(QTextCursor::End);
    view.setTextCursor(cursor);
    QCoreApplication::processEvents();
    CompletionPopup &popup = *entry.editor->coordinator().completionPopup();
    int reopened = 0;
    for (auto _ : state) {
        reopened += popup.isVisible() ? 0 : 1;
        view.complete(invoked);
        // The list is drawn.
        QCoreApplication::processEvents();
    }
    state.counters["items"] =
        double(entry.editor->coordinator().completionItems(view, invoked).size());
    state.counters["reopened"] = reopened;
    popup.close();
    state.SetComplexityN(state.range(0));
}

void BM_RefreshForSel(benchmark::State &state)
{
    runCompletion(state, QStringLiteral("sel"), CompletionInvoked::other);
}
BENCHMARK(BM_RefreshForSel)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CtrlSpaceWithoutAWord(benchmark::State &state)
{
    runCompletion(state, QStringLiteral("SELECT * FROM "), CompletionInvoked::shortcut);
}
BENCHMARK(BM_CtrlSpaceWithoutAWord)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
