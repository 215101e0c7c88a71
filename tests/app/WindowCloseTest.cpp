/*
 * Closes windows and tabs that have something to lose and checks which questions come up and what
 * each answer does. Questions about a whole window are answered by the session's script, which
 * also records them, so a test sets the answer before it closes; the question about a single tab
 * is a real message box whose buttons are clicked. The helpers build on each other: openWorkbench
 * waits for the tab of the selected database, and openTransaction runs SQL in it. Results are read
 * from the file through a second connection, which sees only committed rows.
 */
#include "app/AppDelegate.h"
#include "app/DocumentController.h"
#include "app/PeloraxApp.h"
#include "editor/InstallAutocompleteFactory.h"
#include "execution/WorkbenchViewModel.h"
#include "project/AppSettings.h"
#include "project/Database.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "support/GuiTestSupport.h"
#include "widgets/InlineEditableLabel.h"
#include "workbench/DatabaseWorkbenchMainView.h"
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"
#include "workbench/TabBar.h"
#include "workbench/TabItemView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

namespace {

using gui_test::IsolatedSession;

DocumentController &controller()
{
    return DocumentController::shared();
}

// A shown project window whose one database, on a real file, is selected.
struct OpenWorkbench
{
    // Becomes null once the closed window is deleted, which the tests check. The two plain
    // pointers below do not, so they must not be used after a successful close.
    QPointer<ProjectWindow> window;
    DatabaseWorkbenchParentView *frame = nullptr;
    DatabaseWorkbenchMainView *main = nullptr;
};

// If the workbench does not come in time, main stays null, so callers assert on a pointer before
// going on.
OpenWorkbench openWorkbench(IsolatedSession &session, const QString &sql = {})
{
    // Has to come before the window, because the workbench needs the completion source.
    installAutocompleteFactory();
    OpenWorkbench open;
    open.window = controller().newDocument(gui_test::shopProject(session, sql));
    open.window->projectView().sidebar().databaseList().setCurrentRow(0);
    // The frame does not exist at first, so each poll looks it up again, then tests the tab bar
    // and its content in that order, as either may still be null.
    test_support::waitFor([&open] {
        open.frame = open.window->findChild<DatabaseWorkbenchParentView *>();
        return open.frame && open.frame->tabBar() && open.frame->tabBar()->content();
    });
    if (open.frame && open.frame->tabBar())
        open.main = qobject_cast<DatabaseWorkbenchMainView *>(open.frame->tabBar()->content());
    return open;
}

// The values of column v of table t, read through a connection of its own.
QStringList valuesOnFile(const QString &path)
{
    QStringList values;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Sorted by id so that the lists can be compared in order: the row already there, "x", comes
    // before the inserted "kept".
    sqlite3_exec(
        db, "SELECT v FROM t ORDER BY id",
        [](void *into, int, char **row, char **) {
            static_cast<QStringList *>(into)->append(QString::fromUtf8(row[0]));
            return 0;
        },
        &values, nullptr);
    sqlite3_close(db);
    return values;
}

// A window whose database is left inside a transaction holding a new row:
// the user chose "Manually finalize the transaction".
OpenWorkbench openTransaction(IsolatedSession &session)
{
    AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, 0);
    // There is no COMMIT after the INSERT, so the run ends with the transaction open and the
    // dialog asks what to do with it.
    OpenWorkbench open = openWorkbench(session, QStringLiteral("BEGIN; INSERT INTO t(v) VALUES ('kept');"));
    if (!open.main)
        return open;
    open.main->runAll();
    test_support::waitFor([&] { return open.main->transactionDialog() != nullptr; });
    if (QMessageBox *dialog = open.main->transactionDialog()) {
        for (QAbstractButton *button : dialog->buttons()) {
            if (button->text() == QStringLiteral("Manually finalize the transaction"))
                button->click();
        }
    } else {
        // Without the dialog there is no known open transaction; null makes the caller's assertion
        // stop the test here.
        open.main = nullptr;
    }
    gui_test::drainEvents();
    return open;
}

TEST(WindowCloseTest, closingWithAnOpenTransactionAsksAndTheAnswerDecides)
{
    // The file starts with "x" alone. Committing adds "kept" to it, and rolling back leaves it as
    // it was.
    const struct
    {
        const char *what;
        OpenTransactionChoice answer;
        QStringList valuesAfter;
    } cases[] = {
        {"commit keeps the row", OpenTransactionChoice::commit, {QStringLiteral("x"), QStringLiteral("kept")}},
        {"rollback drops it", OpenTransactionChoice::rollback, {QStringLiteral("x")}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        IsolatedSession session;
        const OpenWorkbench open = openTransaction(session);
        ASSERT_NE(open.main, nullptr);
        const QString file = session.path(QStringLiteral("shop.sqlite"));
        // The new row is not visible from outside yet, which shows that the transaction is still
        // open before the window is closed.
        ASSERT_EQ(valuesOnFile(file), QStringList{QStringLiteral("x")});

        // Cancel keeps the window, and the transaction with it.
        session.script.openTransactions = OpenTransactionChoice::cancel;
        EXPECT_FALSE(open.window->close());
        ASSERT_FALSE(open.window.isNull());
        EXPECT_TRUE(open.window->isVisible());
        ASSERT_EQ(session.script.openTransactionsAsked.size(), 1);
        EXPECT_EQ(session.script.openTransactionsAsked.first(), QStringList{QStringLiteral("shop.sqlite")});
        EXPECT_EQ(session.script.openTransactionsAskedOver.first(), open.window.data());

        session.script.openTransactions = entry.answer;
        // Keeps a question about unsaved changes from holding up the close, so the transaction's
        // answer alone decides the result.
        session.script.unsavedChanges = UnsavedChangesChoice::discard;
        EXPECT_TRUE(open.window->close());
        // The window is deleted through the event loop, so the pointer can be checked for null
        // only after this.
        gui_test::drainEvents();
        EXPECT_TRUE(open.window.isNull());
        EXPECT_EQ(session.script.openTransactionsAsked.size(), 2);
        EXPECT_EQ(valuesOnFile(file), entry.valuesAfter);
    }
}

TEST(WindowCloseTest, quittingAsksToo)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    const OpenWorkbench open = openTransaction(session);
    ASSERT_NE(open.main, nullptr);
    const QString file = session.path(QStringLiteral("shop.sqlite"));

    // Quit, cancelled at the question: the window and its transaction stay.
    session.script.openTransactions = OpenTransactionChoice::cancel;
    app.quit();
    // A cancelled quit must also take back the quitting state, not just keep the window.
    EXPECT_FALSE(app.isQuitting());
    ASSERT_FALSE(open.window.isNull());
    EXPECT_EQ(session.script.openTransactionsAsked.size(), 1);
    EXPECT_EQ(valuesOnFile(file), QStringList{QStringLiteral("x")});

    // A termination that does not pass through Quit asks as well.
    session.script.openTransactions = OpenTransactionChoice::commit;
    // Calls the delegate directly, without app.quit(). The transaction survived the cancelled
    // quit, so this is the second question, and its answer commits the row.
    app.delegate().applicationWillTerminate();
    gui_test::drainEvents();
    EXPECT_EQ(session.script.openTransactionsAsked.size(), 2);
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(valuesOnFile(file), (QStringList{QStringLiteral("x"), QStringLiteral("kept")}));
}

TEST(WindowCloseTest, aWindowWithoutAnOpenTransactionClosesWithoutThatQuestion)
{
    IsolatedSession session;
    const OpenWorkbench open = openWorkbench(session);
    ASSERT_NE(open.main, nullptr);
    EXPECT_TRUE(open.window->close());
    EXPECT_TRUE(session.script.openTransactionsAsked.isEmpty());
    // Also shows that opening the workbench and selecting its database does not by itself mark the
    // project edited.
    EXPECT_TRUE(session.script.unsavedChangesAsked.isEmpty());
}

TEST(WindowCloseTest, tabEditsMarkTheProjectEditedSoClosingAsks)
{
    // Each edit gets its own session and an unedited project, so one edit cannot hide that another
    // fails to mark it.
    const struct
    {
        const char *what;
        std::function<void(TabBar &)> edit;
    } cases[] = {
        {"rename",
         [](TabBar &bar) {
             InlineEditableLabel &label = bar.tabs().first()->label();
             label.setLabel(QStringLiteral("Query 1"));
             // Sends the signal in place of a user typing the new name, so the tab bar's reaction
             // is tested without key events.
             emit label.labelChanged(QStringLiteral("Monthly report"));
         }},
        {"add", [](TabBar &bar) { bar.addTab(); }},
        {"close", [](TabBar &bar) { bar.closeTab(bar.tabs().first()->item()->id()); }},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        IsolatedSession session;
        const OpenWorkbench open = openWorkbench(session);
        ASSERT_NE(open.frame, nullptr);
        ProjectDocument &document = open.window->document();
        ASSERT_FALSE(document.isEdited());
        entry.edit(*open.frame->tabBar());
        EXPECT_TRUE(document.isEdited());
        EXPECT_TRUE(open.window->isWindowModified());

        session.script.unsavedChanges = UnsavedChangesChoice::cancel;
        EXPECT_FALSE(open.window->close());
        EXPECT_EQ(session.script.unsavedChangesAsked.size(), 1);
    }
}

TEST(WindowCloseTest, theCloseButtonOfATabWithSQLAsksFirst)
{
    IsolatedSession session;
    const OpenWorkbench open = openWorkbench(session, QStringLiteral("SELECT 1;"));
    ASSERT_NE(open.frame, nullptr);
    TabBar &bar = *open.frame->tabBar();
    // The new tab is empty and goes to the end, so first() is the tab with SQL and last() the one
    // without.
    bar.addTab();
    ASSERT_EQ(bar.tabs().size(), 2);
    const auto holdsSQL = bar.tabs().first()->item();

    // An empty tab closes at once.
    bar.tabs().last()->closeButton().click();
    gui_test::drainEvents();
    EXPECT_EQ(bar.closeQuestion(), nullptr);
    ASSERT_EQ(bar.tabs().size(), 1);

    // One with SQL asks; Cancel, the default, keeps it.
    bar.tabs().first()->closeButton().click();
    // The click returns while the box is still open, which is what lets the test inspect it and
    // press its buttons.
    ASSERT_NE(bar.closeQuestion(), nullptr);
    QMessageBox *question = bar.closeQuestion();
    EXPECT_EQ(question->text(), QStringLiteral("Close the tab “Query 1”?"));
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Cancel"));
    question->defaultButton()->click();
    gui_test::drainEvents();
    // Compares the item itself, not just the number of tabs, so a tab closed and made anew would
    // fail.
    EXPECT_EQ(open.window->document().project()->databases().first()->editors().first(), holdsSQL);

    bar.tabs().first()->closeButton().click();
    ASSERT_NE(bar.closeQuestion(), nullptr);
    for (QAbstractButton *button : bar.closeQuestion()->buttons()) {
        if (button->text() == QStringLiteral("Close Tab"))
            button->click();
    }
    gui_test::drainEvents();
    // The only tab may be closed too; the database is then left with no editors.
    EXPECT_TRUE(open.window->document().project()->databases().first()->editors().isEmpty());
}

} // namespace
