/*
 * Presses real keys in a workbench editor and checks which statement was executed. A test opens a
 * database file with one editor tab, then places the caret and starts the run through runAt, which
 * returns when execution has stopped. The effect is read from the file over a separate SQLite
 * connection, so it doesn't depend on what the workbench reports. The last test turns to the
 * completion list, which a run must close and keep closed.
 */
#include "workbench/DatabaseWorkbenchMainView.h"
#include "workbench/WorkbenchToolbar.h"

#include "editor/AutocompleteDataSource.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/Debouncer.h"
#include "execution/WorkbenchViewModel.h"
#include "project/AppSettings.h"

#include "support/WorkbenchFrameTestSupport.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace workbench_test;

namespace {

// Ctrl+Return in the editor of a real workbench over a real file runs the
// statement the focus marks, and only that one: what runs is read back from
// the file.
class RunCurrentStatementTest : public ::testing::Test
{
protected:
    RunCurrentStatementTest()
    {
        // Quiet mode: a destructive statement runs without asking.
        AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, 0);
    }

    // Has to come before runAt, which uses the main view stored here. The file starts with two
    // albums and an empty scratch table, so a wrongly run DELETE or DROP can be told from the
    // right one.
    DatabaseWorkbenchMainView &open(const QString &sql)
    {
        createDatabase(session.path(QStringLiteral("music.sqlite")),
                       "CREATE TABLE Album(AlbumId INTEGER PRIMARY KEY);"
                       "INSERT INTO Album VALUES (999), (1000);"
                       "CREATE TABLE scratch(x);");
        tab = editorTab(QStringLiteral("Query"), sql);
        database = session.database(QStringLiteral("music.sqlite"), {tab}, false);
        frame = session.frame(database);
        main = FrameSession::mainView(*frame);
        EXPECT_NE(main, nullptr);
        frame->activateWindow();
        // Key events and focus need an active window, and activation is asynchronous on most
        // platforms.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return *main;
    }

    // The answer of `query` (one integer) from the file itself.
    [[nodiscard]] int fileAnswer(const char *query) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(session.path(QStringLiteral("music.sqlite")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, query, -1, &statement, nullptr);
        const int answer = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return answer;
    }

    [[nodiscard]] bool scratchExists() const
    {
        return fileAnswer("SELECT count(*) FROM sqlite_master WHERE name = 'scratch'") == 1;
    }

    [[nodiscard]] int albums() const { return fileAnswer("SELECT count(*) FROM Album"); }

    // Puts the caret at `caret` by the keyboard (Ctrl+Home, then Right) and
    // presses Ctrl+Return; answers once the run is over.
    bool runAt(int caret)
    {
        EditorTextView &text = main->editor()->textView();
        text.setFocus();
        QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier);
        // Each press moves one position, and a line break counts as one too, so the number of
        // steps equals the caret's index in the text.
        for (int step = 0; step < caret; ++step)
            QTest::keyClick(&text, Qt::Key_Right);
        EXPECT_EQ(text.textCursor().position(), caret);
        // The shortcut is pressed only once the run action is enabled. If that never happens, the
        // answer is false and the caller's assertion fails.
        if (!waitFor([&] { return main->toolbar()->runCurrentAction()->isEnabled(); }))
            return false;
        // Must be connected before the key press, or the change to running could be missed.
        QSignalSpy progress(&main->viewModel(), &WorkbenchViewModel::databaseQueryInProgressChanged);
        QTest::keyClick(&text, Qt::Key_Return, Qt::ControlModifier);
        // Running, then stopped again.
        return waitFor([&] {
            // The state is also stopped before a run begins, so it proves nothing alone; two
            // changes show that the run started and ended.
            return progress.count() >= 2 &&
                   main->viewModel().databaseQueryInProgress() == ExecutionProgress::stopped;
        });
    }

    FrameSession session;
    std::shared_ptr<SQLEditorContent> tab;
    std::shared_ptr<Database> database;
    std::unique_ptr<DatabaseWorkbenchParentView> frame;
    DatabaseWorkbenchMainView *main = nullptr;
};

const QString deleteThenDrop = QStringLiteral("DELETE FROM Album WHERE AlbumId = 999;\nDROP TABLE scratch;");

} // namespace

TEST_F(RunCurrentStatementTest, aCaretBeforeTheSemicolonRunsItsStatementNotTheNext)
{
    DatabaseWorkbenchMainView &view = open(deleteThenDrop);
    // The semicolon is at index 37, so the caret stands right behind the last 9 of 999, still on
    // the first statement.
    ASSERT_TRUE(runAt(int(deleteThenDrop.indexOf(u';'))));
    // The mark and the statement that ran are the first one.
    const auto focus = view.editor()->coordinator().focusRange();
    ASSERT_TRUE(focus);
    // Block 0 is the first line, where the DELETE stands; the DROP is in block 1.
    EXPECT_EQ(view.editor()->textView().document()->findBlock(int(focus->location)).blockNumber(), 0);
    EXPECT_EQ(view.viewModel().focusedStatement(), QStringLiteral("DELETE FROM Album WHERE AlbumId = 999"));
    // One of the two albums is gone, so the DELETE ran, and the table checked next shows that the
    // DROP did not.
    EXPECT_EQ(albums(), 1);
    EXPECT_TRUE(scratchExists());
}

TEST_F(RunCurrentStatementTest, theLastStatementRunsFromAfterItsSemicolonAndFromBelowTheText)
{
    const QString text = QStringLiteral("DROP TABLE scratch;\nDELETE FROM Album WHERE AlbumId = 999; -- done\n\n");
    const struct
    {
        // The first caret is followed by a comment on the same line, the second comes after two
        // line breaks at the very end. Both belong to the last statement, the DELETE.
        const char *where;
        int caret;
    } places[] = {{"after the final semicolon", int(text.lastIndexOf(u';')) + 1}, {"below the text", int(text.size())}};
    DatabaseWorkbenchMainView &view = open(text);
    // Both runs use the same file. The second DELETE finds no row any more, so the count stays at
    // 1, and scratch must survive both.
    for (const auto &place : places) {
        SCOPED_TRACE(place.where);
        ASSERT_TRUE(runAt(place.caret));
        EXPECT_EQ(view.viewModel().focusedStatement().trimmed(), QStringLiteral("DELETE FROM Album WHERE AlbumId = 999"));
        EXPECT_EQ(albums(), 1);
        EXPECT_TRUE(scratchExists());
    }
}

// A run closes the completion list of its editor, and the list that the
// pause after the last keystroke would open never comes.
TEST_F(RunCurrentStatementTest, aRunClosesTheCompletionListAndNoneOpensAfterIt)
{
    DatabaseWorkbenchMainView &view = open(QStringLiteral("SELECT * FROM Al"));
    SQLEditor &editor = *view.editor();
    EditorTextView &text = editor.textView();
    CompletionPopup &popup = *editor.coordinator().completionPopup();
    const auto &source = editor.coordinator().configuration().autocompleteDS;
    // The list offers names read from the database, so they must have been loaded before
    // Ctrl+Space can open it.
    ASSERT_TRUE(waitFor([&] { return !source->isLoading() && !source->entities().isEmpty(); }));
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.isVisible());
    // There is no table called Al, so this statement fails. That is enough here, because runAt
    // waits for the end of the run and not for success.
    ASSERT_TRUE(runAt(int(text.toPlainText().size())));
    EXPECT_FALSE(popup.isVisible());

    QSignalSpy progress(&view.viewModel(), &WorkbenchViewModel::databaseQueryInProgressChanged);
    // The letter restarts the wait for automatic completion, and Return follows at once, before
    // that pause can run out.
    QTest::keyClicks(&text, QStringLiteral("b"));
    QTest::keyClick(&text, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] {
        // The debouncer may have no timer at all. If it has one, the test waits until it is
        // inactive, so a list that was still due would have opened by the check below.
        const QTimer *timer = editor.coordinator().autocompleteDebouncer().timer();
        return progress.count() >= 2 && view.viewModel().databaseQueryInProgress() == ExecutionProgress::stopped &&
               (!timer || !timer->isActive());
    }));
    drainEvents();
    EXPECT_FALSE(popup.isVisible());
    // The letter typed just before the shortcut must be part of what ran.
    EXPECT_EQ(view.viewModel().focusedStatement(), QStringLiteral("SELECT * FROM Alb"));
}
