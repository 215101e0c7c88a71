// What the GUI thread pays when the completion list is opened or refreshed
// on a database with many tables and views: the items for the caret, made
// from the vocabulary, handed to the popup, which resets its list, selects
// the first row and is drawn. "sel" matches one keyword and every ready-made
// SELECT statement (one per table and view); Ctrl+Space without a word
// lists every table and view. Goal: within a frame (16 ms) for 2000 names.

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DefaultDatabaseService.h"
#include "editor/AutocompleteDataSource.h"
#include "editor/CompletionPopup.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/AppDatabaseServiceLimits.h"
#include "project/SQLEditorContent.h"

#include "common/QtBenchmarkMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A database of `entities` names, half tables and half views over them,
// made once per size.
QString databaseWith(int entities)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("popup-%1.sqlite").arg(entities));
    if (QFile::exists(path))
        return path;
    std::string script = "BEGIN;";
    for (int i = 0; i < entities / 2; ++i) {
        const std::string n = std::to_string(i);
        script += "CREATE TABLE t_" + n + "(id INTEGER PRIMARY KEY, name TEXT, value REAL);";
        script += "CREATE VIEW v_" + n + " AS SELECT * FROM t_" + n + ";";
    }
    script += "COMMIT;";
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

struct Editor
{
    std::shared_ptr<DefaultDatabaseService> service;
    std::shared_ptr<AutocompleteDataSource> source;
    std::unique_ptr<SQLEditor> editor;
};

// One shown editor per size, bound to that database, kept for the run.
Editor &editorWith(int entities)
{
    static std::map<int, Editor> editors;
    auto found = editors.find(entities);
    if (found != editors.end())
        return found->second;
    const DatabaseContext context(QUrl::fromLocalFile(databaseWith(entities)), QStringLiteral("bench"),
                                  DatabaseID::create(), ConnectionConfiguration{},
                                  DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope);
    Editor entry;
    entry.service = DatabaseServiceFactory(std::make_shared<AppDatabaseServiceLimits>()).makeDatabaseService(context);
    entry.source = std::make_shared<AutocompleteDataSource>(entry.service->metadata());
    QDeadlineTimer deadline(60000);
    while (entry.source->isLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    SQLEditorConfiguration configuration;
    configuration.editorContent = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
    configuration.databaseId = entry.service->metadata()->id();
    configuration.autocompleteDS = entry.source;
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
