/*
 * Exercises the workbench's main view: the SQL editor with its toolbar, run states, results,
 * inspector and dialogs. Most tests call the fixture's open(), which builds a database with one
 * editor tab and a frame around it, and then find widgets by object name inside the main view.
 * Runs are asynchronous, so a test starts one by click, shortcut or runAll() and waits with
 * waitFor until the view model, the results or a dialog show the expected state. Settings and
 * clipboard are shared by the whole process, whereas the session, the tab and the frame belong to
 * one test.
 */
#include "workbench/DatabaseWorkbenchMainView.h"
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/InspectorBinding.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"
#include "workbench/WorkbenchSession.h"
#include "workbench/WorkbenchToolbar.h"

#include "database_service/DatabaseService.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/StatusBarModel.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/QueryResultTable.h"
#include "execution/ResultsGroupView.h"
#include "execution/WorkbenchViewModel.h"
#include "project/AppSettings.h"
#include "project/WarningBar.h"

#include "support/WorkbenchFrameTestSupport.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

// Counts to a billion unless stopped.
const QString longQuery = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000) SELECT count(*) FROM c;");

// Members are destroyed in reverse order of declaration, so the frame goes before the database,
// the tab and the session it was built from. Keep that order when adding members.
class DatabaseWorkbenchMainViewTest : public ::testing::Test
{
protected:
    // The main view of a frame over a database holding one tab of `sql`.
    DatabaseWorkbenchMainView &open(const QString &sql = {})
    {
        // A further call replaces the tab, the database and the frame, so references obtained from
        // an earlier call must not be used after it.
        tab = editorTab(QStringLiteral("Query"), sql);
        database = session.database(QStringLiteral("shop.sqlite"), {tab});
        frame = session.frame(database);
        main = FrameSession::mainView(*frame);
        EXPECT_NE(main, nullptr);
        return *main;
    }

    // Searches the main view by object name on each call and returns null if there is no such
    // button.
    [[nodiscard]] QToolButton *button(const QString &name) const
    {
        return main->findChild<QToolButton *>(name);
    }

    [[nodiscard]] QWidget *item(const QString &name) const { return main->findChild<QWidget *>(name); }

    // Tests the present state, so a view that is already at rest returns true at once. Tests that
    // need proof of a run also check its results or its running state.
    static bool waitForStopped(DatabaseWorkbenchMainView &view)
    {
        return waitFor([&view] { return view.viewModel().databaseQueryInProgress() == ExecutionProgress::stopped; });
    }

    FrameSession session;
    // The content behind the editor. Tests change the text through setSql() and read typed text
    // back through sql().
    std::shared_ptr<SQLEditorContent> tab;
    std::shared_ptr<Database> database;
    std::unique_ptr<DatabaseWorkbenchParentView> frame;
    // Not owned. It points into the frame and is invalid once the frame is reset, until open()
    // sets it again.
    DatabaseWorkbenchMainView *main = nullptr;
};

// Three different causes lead to the same outcome: a red message in place of the toolbar and the
// editor.
TEST_F(DatabaseWorkbenchMainViewTest, withoutAServiceOrACompletionSourceOnlyTheTextShows)
{
    const auto closed = std::make_shared<DatabaseServiceRegistry>();
    closed->close();
    const struct
    {
        const char *what;
        std::shared_ptr<DatabaseServiceRegistry> registry;
        std::shared_ptr<Database> database;
    } cases[] = {
        {"a closed registry", closed, session.database(QStringLiteral("a.sqlite"))},
        {"no completion source",
         std::make_shared<DatabaseServiceRegistry>(DatabaseServiceRegistry::AutocompleteFactory{}),
         session.database(QStringLiteral("b.sqlite"))},
        {"no service", session.registry, session.database(QStringLiteral("gone/c.sqlite"), {}, false)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        // These are declared before the view, which is built here without a frame and is given
        // references and pointers to them, so they outlive it.
        InspectorBinding inspector;
        WarningBar bar;
        WorkbenchSession tabSession;
        DatabaseWorkbenchMainView view(inspector, editorTab(QStringLiteral("SQL")), entry.database, &bar,
                                       {entry.registry, &tabSession, nullptr, {}});
        auto *text = view.findChild<QLabel *>(QStringLiteral("workbench-no-service"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("Unable to access the database"));
        EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Without a service both toolbar() and editor() are null, so callers have to check them
        // before use.
        EXPECT_EQ(view.toolbar(), nullptr);
        EXPECT_TRUE(view.findChildren<QToolBar *>().isEmpty());
        EXPECT_EQ(view.editor(), nullptr);
        // Closed while the view still exists. The registry of the first case is closed for the
        // second time here, so close() has to bear being repeated.
        entry.registry->close();
    }
}

TEST_F(DatabaseWorkbenchMainViewTest, theToolbarItemsCarryTheirNamesShortcutsAndHelpTexts)
{
    open();
    // Return and the keypad's Enter are different keys in Qt, so each run action needs two
    // sequences. The lists are compared in order, Return first.
    const struct
    {
        QString name;
        QString helpText;
        QList<QKeySequence> shortcuts;
    } items[] = {
        {QStringLiteral("btn-editor-execute-sql-current"),
         QStringLiteral("Execute current SQL statement or selection (Ctrl+Return)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {QStringLiteral("btn-editor-execute-sql-all"), QStringLiteral("Execute all SQL statements (Ctrl+Shift+Return)"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)}},
        {QStringLiteral("btn-editor-stop-sql"), QStringLiteral("Stop SQL (ESC)"), {QKeySequence(Qt::Key_Escape)}},
        {QStringLiteral("btn-editor-toggle-inspector"), QStringLiteral("Show Inspector Ctrl+Alt+0"),
         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0)}},
    };
    for (const auto &entry : items) {
        SCOPED_TRACE(entry.name.toStdString());
        QToolButton *tool = button(entry.name);
        ASSERT_NE(tool, nullptr);
        // Help text and shortcuts are read from the button's default action, so a button without
        // one fails here and not on a null pointer below.
        ASSERT_NE(tool->defaultAction(), nullptr);
        EXPECT_EQ(tool->defaultAction()->toolTip(), entry.helpText);
        EXPECT_EQ(tool->defaultAction()->shortcuts(), entry.shortcuts);
    }
    EXPECT_EQ(button(QStringLiteral("btn-editor-stop-sql"))->text(), QStringLiteral("Stop"));
    EXPECT_EQ(button(QStringLiteral("menu-editor-run-mode"))->text(), QStringLiteral("Mode"));
    EXPECT_EQ(button(QStringLiteral("menu-editor-error-mode"))->text(), QStringLiteral("Errors"));
    EXPECT_NE(main->findChild<QWidget *>(QStringLiteral("results-group-view")), nullptr);
}

// An empty editor has no focused statement, which disables running the current one but not running
// all.
TEST_F(DatabaseWorkbenchMainViewTest, runCurrentNeedsAFocusedStatementAndItsShortcutRunsIt)
{
    DatabaseWorkbenchMainView &view = open();
    QToolButton *runCurrent = button(QStringLiteral("btn-editor-execute-sql-current"));
    EXPECT_TRUE(view.viewModel().focusedStatement().isEmpty());
    EXPECT_FALSE(runCurrent->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("btn-editor-execute-sql-all"))->isEnabled());

    // Shortcuts and keyboard focus work only in the active window, so the test waits for
    // activation before it sends keys.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EditorTextView &text = view.editor()->textView();
    text.setFocus();
    // With an empty editor the shortcut must do nothing at all: no warning, no result, and no line
    // break typed into the text, as the last check shows.
    QTest::keyClick(&text, Qt::Key_Return, Qt::ControlModifier);
    drainEvents();
    EXPECT_FALSE(frame->warningBar().show());
    EXPECT_TRUE(frame->model().operationResult()->results().empty());
    EXPECT_TRUE(text.toPlainText().isEmpty());

    text.clear();
    QTest::keyClicks(&text, QStringLiteral("SELECT 42"));
    // The focused statement need not be known as soon as the last key is sent, so the button is
    // checked only after this wait.
    ASSERT_TRUE(waitFor([&] { return !view.viewModel().focusedStatement().isEmpty(); }));
    EXPECT_TRUE(runCurrent->isEnabled());
    QTest::keyClick(&text, Qt::Key_Return, Qt::ControlModifier);
    // The same keys that did nothing before now produce one result for the one statement.
    ASSERT_TRUE(waitFor([&] { return frame->model().operationResult()->results().size() == 1; }));
    EXPECT_TRUE(waitForStopped(view));
}

// Walks through running, stopping and stopped. Stop is enabled only while running, the spinner
// shows only while running and the label only while stopping; run all comes back once the run has
// stopped.
TEST_F(DatabaseWorkbenchMainViewTest, stopActsOnlyWhileRunningAndSaysStopping)
{
    DatabaseWorkbenchMainView &view = open(longQuery);
    QToolButton *runCurrent = button(QStringLiteral("btn-editor-execute-sql-current"));
    QToolButton *runAll = button(QStringLiteral("btn-editor-execute-sql-all"));
    QToolButton *stop = button(QStringLiteral("btn-editor-stop-sql"));
    QWidget *spinner = item(QStringLiteral("workbench-progress"));
    auto *stopping = main->findChild<QLabel *>(QStringLiteral("workbench-stopping"));
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(stopping, nullptr);
    EXPECT_EQ(stopping->text(), QStringLiteral("Stopping…"));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(stopping->isVisible());

    runAll->click();
    // The click only requests the run, so the states below hold only after the view model reports
    // it as running. longQuery is long enough not to finish by itself in the meantime.
    ASSERT_TRUE(waitFor([&] { return view.viewModel().databaseQueryInProgress() == ExecutionProgress::running; }));
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(runAll->isEnabled());
    EXPECT_FALSE(runCurrent->isEnabled());
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(stopping->isVisible());

    stop->click();
    // Checked without letting events run, so the click itself must set the stopping state. The end
    // of the run arrives later and is waited for below.
    EXPECT_EQ(view.viewModel().databaseQueryInProgress(), ExecutionProgress::stopping);
    EXPECT_TRUE(stopping->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(runAll->isEnabled());
    EXPECT_FALSE(runCurrent->isEnabled());

    ASSERT_TRUE(waitForStopped(view));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(runAll->isEnabled());
    EXPECT_FALSE(stopping->isVisible());
}

TEST_F(DatabaseWorkbenchMainViewTest, theEditorKeepsTheKeyboardCaretAndSelectionDuringARun)
{
    DatabaseWorkbenchMainView &view = open(longQuery);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EditorTextView &text = view.editor()->textView();
    text.setFocus();
    // The caret goes to the end so that the keys typed during the run land behind the query and
    // not inside it.
    QTextCursor caret(text.document());
    caret.movePosition(QTextCursor::End);
    text.setTextCursor(caret);

    button(QStringLiteral("btn-editor-execute-sql-all"))->click();
    ASSERT_TRUE(waitFor([&] { return view.viewModel().databaseQueryInProgress() == ExecutionProgress::running; }));
    // Lets pending updates from the start of the run reach the widgets first; one that disabled
    // the editor or took its focus would show up in the checks below.
    drainEvents();
    EXPECT_TRUE(view.editor()->isEnabled());
    EXPECT_TRUE(text.isEnabled());
    EXPECT_TRUE(text.hasFocus());
    EXPECT_TRUE(text.verticalScrollBar()->isEnabled());
    // Typed keys land at the caret; a selection can be made and copied.
    QTest::keyClick(&text, Qt::Key_Return);
    // The Return before this puts the text on a line of its own, so Shift+Home below selects
    // exactly these 8 characters and nothing of the query.
    QTest::keyClicks(&text, QStringLiteral("-- later"));
    EXPECT_TRUE(tab->sql().endsWith(QStringLiteral("-- later")));
    QTest::keyClick(&text, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(text.textCursor().selectedText(), QStringLiteral("-- later"));
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("-- later"));
    // Only the run actions wait for the run.
    EXPECT_FALSE(button(QStringLiteral("btn-editor-execute-sql-all"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("btn-editor-execute-sql-current"))->isEnabled());

    // The query would otherwise still be counting when the fixture is torn down. Focus is checked
    // once more because the end of a run changes the toolbar again.
    view.stop();
    EXPECT_TRUE(waitForStopped(view));
    EXPECT_TRUE(text.hasFocus());
}

TEST_F(DatabaseWorkbenchMainViewTest, theInspectorToggleAndRunsMoveTheInspector)
{
    DatabaseWorkbenchMainView &view = open();
    QAction *toggle = button(QStringLiteral("btn-editor-toggle-inspector"))->defaultAction();
    InspectorBinding &inspector = frame->showInspector();
    // Stands for an inspector opened on a single cell, as opposed to docs(), which is the column
    // opened by the toggle.
    const InspectorState cell = InspectorState::cellContent(QStringLiteral("x"), RowFieldType::string);
    const struct
    {
        InspectorState before;
        InspectorState after;
        QString helpTextAfter;
    } toggles[] = {
        {InspectorState::hidden(), InspectorState::docs(), QStringLiteral("Hide Inspector Ctrl+Alt+0")},
        {InspectorState::docs(), InspectorState::hidden(), QStringLiteral("Show Inspector Ctrl+Alt+0")},
        {cell, InspectorState::hidden(), QStringLiteral("Show Inspector Ctrl+Alt+0")},
    };
    // The toggle opens the docs from hidden and closes whatever else is open. Its help text names
    // what the next press will do, so it reads "Hide" after hidden has become docs.
    for (const auto &entry : toggles) {
        inspector.setValue(entry.before);
        toggle->trigger();
        EXPECT_EQ(inspector.value(), entry.after);
        EXPECT_EQ(toggle->toolTip(), entry.helpTextAfter);
    }

    // A run closes a cell's inspector, not the open column.
    const struct
    {
        InspectorState before;
        InspectorState after;
    } runs[] = {{cell, InspectorState::hidden()}, {InspectorState::docs(), InspectorState::docs()}};
    for (const auto &entry : runs) {
        inspector.setValue(entry.before);
        // The editor is empty here, so even a run without any statement closes a cell's inspector.
        view.runAll();
        EXPECT_EQ(inspector.value(), entry.before); // the run waits for the next turn
        drainEvents();
        EXPECT_EQ(inspector.value(), entry.after);
        ASSERT_TRUE(waitForStopped(view));
    }
}

// The run's results reach the results area under the editor, and a click on
// a cell shows its whole value in the inspector column beside the workbench.
TEST_F(DatabaseWorkbenchMainViewTest, aRunFillsTheResultsAreaAndACellOpensTheInspector)
{
    // The first statement returns no row because of WHERE 0, the second returns one row with two
    // columns.
    DatabaseWorkbenchMainView &view = open(QStringLiteral("SELECT 1 WHERE 0;\nSELECT 'alpha' AS a, 2 AS b;"));
    ResultsGroupView *results = view.resultsArea();
    ASSERT_NE(results, nullptr);
    view.runAll();
    ASSERT_TRUE(waitForStopped(view));
    // The view may report the run as stopped before the tabs are built, so they are waited for
    // separately.
    ASSERT_TRUE(waitFor([&] { return results->tabs()->count() == 2; }));
    EXPECT_EQ(results->tabs()->tabText(0), QStringLiteral("Operation list"));
    // The number is that of the statement, not of the tab: statement 1 has no rows and gets no
    // tab, so the only result tab is called 2.
    EXPECT_EQ(results->tabs()->tabText(1), QStringLiteral("Result: 2"));

    results->tabs()->setCurrentIndex(1);
    QueryResultTable *table = nullptr;
    // The table and its model are looked up again on each attempt, because either may still be
    // missing just after the switch. The pointer found last is used below.
    ASSERT_TRUE(waitFor([&] {
        table = results->tabs()->widget(1)->findChild<QueryResultTable *>(QStringLiteral("query-result-table"));
        return table && table->model() && table->model()->rowCount() == 1;
    }));
    // Emits the table's signal directly, so no mouse position has to be worked out. Row 0, column
    // 0 holds 'alpha'.
    emit table->cellClicked(QueryResultCell{0, 0});
    ASSERT_TRUE(waitFor([&] { return frame->inspectorColumn() != nullptr; }));
    const auto *content = frame->inspectorColumn()->findChild<QPlainTextEdit *>(QStringLiteral("inspector-cell-content-text"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->toPlainText(), QStringLiteral("alpha"));
}

TEST_F(DatabaseWorkbenchMainViewTest, theModeMenusWriteTheirSettings)
{
    DatabaseWorkbenchMainView &view = open();
    // The integers are the stored form of each mode, and the two menus count differently: their
    // first entries store 0 for quiet but 1 for ignoring errors. Changing a number would change
    // what settings already saved mean.
    const struct
    {
        QString menu;
        QString entry;
        AppSettings::Key key;
        int stored;
    } entries[] = {
        {QStringLiteral("menu-editor-run-mode"), QStringLiteral("Quiet mode - run SQL statements unconditionally"),
         AppSettings::Key::editorWarnOnDestructiveStatements, 0},
        {QStringLiteral("menu-editor-run-mode"),
         QStringLiteral(
             "Alert mode - show an alert if there are statements that delete data or change the schema"),
         AppSettings::Key::editorWarnOnDestructiveStatements, 1},
        {QStringLiteral("menu-editor-error-mode"),
         QStringLiteral("Ignore errors - keep executing statements even after an error occured"),
         AppSettings::Key::editorErrorExecutionMode, 1},
        {QStringLiteral("menu-editor-error-mode"),
         QStringLiteral("Stop on first error - the execution will be stopped as soon as an error occurs"),
         AppSettings::Key::editorErrorExecutionMode, 0},
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.entry.toStdString());
        QMenu *menu = button(entry.menu)->menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 2);
        QAction *chosen = nullptr;
        // Found by its text, so the order of the entries in the menu is left open.
        for (QAction *action : menu->actions()) {
            if (action->text() == entry.entry)
                chosen = action;
        }
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        // Read straight from the store first; the checks below then show that the open view has
        // taken up the new value without being reopened.
        EXPECT_EQ(AppSettings::store()->value(AppSettings::key(entry.key)).toInt(), entry.stored);
        EXPECT_TRUE(chosen->isChecked());
        if (entry.key == AppSettings::Key::editorWarnOnDestructiveStatements)
            EXPECT_EQ(view.viewModel().editorWarnOnDestructiveStatements(), runModeFromInt(entry.stored));
        else
            EXPECT_EQ(view.viewModel().editorErrorExecutionMode(), executeModeFromInt(entry.stored));
    }
}

// BEGIN without a COMMIT leaves SQLite out of autocommit when the run ends, and that is what
// brings up the dialog. Commit and Rollback both restore autocommit; finalizing manually leaves
// the transaction open.
TEST_F(DatabaseWorkbenchMainViewTest, aTransactionLeftOpenAsksHowToEndIt)
{
    const struct
    {
        QString button;
        bool autocommitAfter;
    } cases[] = {
        {QStringLiteral("Commit"), true},
        {QStringLiteral("Rollback"), true},
        {QStringLiteral("Manually finalize the transaction"), false},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.button.toStdString());
        DatabaseWorkbenchMainView &view = open(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"));
        StatusBarModel &status = *view.viewModel().statusBarModel();
        EXPECT_TRUE(status.isAutocommitOn());
        view.runAll();
        ASSERT_TRUE(waitFor([&] { return view.transactionDialog() != nullptr; }));
        QMessageBox *dialog = view.transactionDialog();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Active transaction"));
        EXPECT_EQ(dialog->informativeText(),
                  QStringLiteral("There appears to be an active transaction. Do you want to commit or rollback the "
                                 "transaction?"));
        // The platform orders the buttons by their roles.
        const auto find = [dialog](const QString &label) -> QAbstractButton * {
            for (QAbstractButton *candidate : dialog->buttons()) {
                if (candidate->text() == label)
                    return candidate;
            }
            return nullptr;
        };
        EXPECT_EQ(dialog->buttons().size(), 3);
        for (const auto &[label, role] : {std::pair{QStringLiteral("Commit"), QMessageBox::AcceptRole},
                                          std::pair{QStringLiteral("Rollback"), QMessageBox::DestructiveRole},
                                          std::pair{QStringLiteral("Manually finalize the transaction"),
                                                    QMessageBox::RejectRole}}) {
            ASSERT_NE(find(label), nullptr);
            EXPECT_EQ(dialog->buttonRole(find(label)), role);
        }
        // Return commits, while Escape takes the choice that ends nothing, so dismissing the
        // dialog by keyboard neither commits nor discards data.
        EXPECT_EQ(dialog->defaultButton(), find(QStringLiteral("Commit")));
        EXPECT_EQ(dialog->escapeButton(), find(QStringLiteral("Manually finalize the transaction")));
        QAbstractButton *chosen = find(entry.button);
        // The dialog only asks: until a button is clicked, the transaction stays open.
        EXPECT_FALSE(status.isAutocommitOn());

        ASSERT_NE(chosen, nullptr);
        chosen->click();
        drainEvents();
        // The dialog is gone once the events have run, so neither dialog nor chosen may be used
        // from here on.
        EXPECT_EQ(view.transactionDialog(), nullptr);
        EXPECT_FALSE(view.viewModel().showTransactionConfirmationDialog());
        // A commit or rollback finishes some time later and can be waited for. In the manual case
        // no change is due, so the state is only checked after the pending events.
        if (entry.autocommitAfter) {
            EXPECT_TRUE(waitFor([&] { return status.isAutocommitOn(); }));
        }
        drainEvents();
        EXPECT_EQ(status.isAutocommitOn(), entry.autocommitAfter);
        // The service is asked as well, since the status bar holds a copy of the state that could
        // differ from the connection's.
        EXPECT_EQ(session.registry->service(*database->databaseContext())->autocommit(), entry.autocommitAfter);
        // The frame goes first, then the registry it used is closed. The new registry lets the
        // next case start with a service that has no transaction open.
        frame.reset();
        session.registry->close();
        session.registry = std::make_shared<DatabaseServiceRegistry>();
    }
}

TEST_F(DatabaseWorkbenchMainViewTest, theLineCountFollowsTheTextOnceTypingPauses)
{
    // The text the tab opens with is counted too.
    DatabaseWorkbenchMainView &view = open(QStringLiteral("SELECT 1;\nSELECT 2;\nSELECT 3;"));
    StatusBarModel &status = *view.viewModel().statusBarModel();
    // Waits for the first count before the spy is attached, so that the spy sees only the changes
    // made below.
    ASSERT_TRUE(waitFor([&] { return status.lines() == 3; }));
    QSignalSpy counted(&status, &StatusBarModel::linesChanged);
    QElapsedTimer sinceLastChange;
    qint64 countedAfter = -1;
    // The time is taken inside the handler, so the delay with which waitFor notices the signal
    // isn't included.
    QObject::connect(&status, &StatusBarModel::linesChanged, &status,
                     [&] { countedAfter = sinceLastChange.elapsed(); });

    // Three edits in a row must lead to one count, that of the last text: "a" has 1 line, and the
    // 2 lines of the first edit are never reported.
    tab->setSql(QStringLiteral("SELECT 1;\nSELECT 2;"));
    tab->setSql(QStringLiteral("SELECT 1;\n"));
    tab->setSql(QStringLiteral("a"));
    // Started after the last edit, because the pause runs from there. No events are handled
    // between the edits and the check below, so nothing can have been counted yet.
    sinceLastChange.start();
    EXPECT_EQ(counted.count(), 0);
    ASSERT_TRUE(waitFor([&] { return counted.count() == 1; }));
    EXPECT_EQ(status.lines(), 1);
    // Not before the pause of 0.2 s (timers may fire a little early).
    EXPECT_GE(countedAfter, 180);
    // A late signal from one of the earlier edits would raise the count here.
    drainEvents();
    EXPECT_EQ(counted.count(), 1);

    tab->setSql(QString());
    ASSERT_TRUE(waitFor([&] { return counted.count() == 2; }));
    // An empty text counts as 0 lines, not as one empty line.
    EXPECT_EQ(status.lines(), 0);
}

TEST_F(DatabaseWorkbenchMainViewTest, aRefusedPasteAlertsOnlyTheWorkbenchOfItsEditor)
{
    // Selects the window's only database and waits for its workbench. If none appears in time the
    // result is null, which the assertions after the calls catch.
    const auto editorOf = [](ProjectWindow *window) -> DatabaseWorkbenchMainView * {
        window->projectView().sidebar().databaseList().setCurrentRow(0);
        waitFor([window] { return window->findChild<DatabaseWorkbenchParentView *>() != nullptr; });
        const auto *parent = window->findChild<DatabaseWorkbenchParentView *>();
        return parent ? FrameSession::mainView(*parent) : nullptr;
    };
    ProjectWindow *first = session.openWindow(
        std::make_shared<Project>(DatabaseList{session.database(QStringLiteral("first.sqlite"))}));
    ProjectWindow *second = session.openWindow(
        std::make_shared<Project>(DatabaseList{session.database(QStringLiteral("second.sqlite"))}));
    DatabaseWorkbenchMainView *pasting = editorOf(first);
    DatabaseWorkbenchMainView *other = editorOf(second);
    ASSERT_NE(pasting, nullptr);
    ASSERT_NE(other, nullptr);

    // One byte over the limit: 'x' takes one byte in UTF-8, so the limit plus one characters are
    // the limit plus one bytes.
    QGuiApplication::clipboard()->setText(QString(int(EditorTextView::pasteLimitBytes) + 1, u'x'));
    pasting->editor()->textView().paste();
    drainEvents();

    ASSERT_NE(pasting->alertBox(), nullptr);
    EXPECT_EQ(other->alertBox(), nullptr);
    // Counts the boxes in the whole window, so an alert raised by any other widget in it would be
    // noticed too.
    EXPECT_EQ(first->findChildren<QMessageBox *>().size(), 1);
    EXPECT_TRUE(second->findChildren<QMessageBox *>().isEmpty());
    QMessageBox *alert = pasting->alertBox();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Large paste not possible"));
    EXPECT_EQ(alert->informativeText(),
              QStringLiteral("When I'm a grown up editor, I want to be able to handle large text. Until then, please "
                             "use the Database > \"Import SQL File\" menu item."));
    // The order is part of the check, and the click below relies on it: the first button is OK.
    QStringList labels;
    for (QAbstractButton *candidate : alert->buttons())
        labels.append(candidate->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    // A refused paste inserts nothing, not even the part that would have fitted.
    EXPECT_TRUE(pasting->editor()->textView().toPlainText().isEmpty());

    alert->buttons().first()->click();
    drainEvents();
    // Both the box and the alert held by the view model have to be cleared.
    EXPECT_EQ(pasting->alertBox(), nullptr);
    EXPECT_FALSE(pasting->viewModel().alert().has_value());
}

} // namespace
