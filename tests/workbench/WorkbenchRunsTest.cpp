/*
 * Runs SQL in a real project window and checks that a run belongs to its tab and not to the
 * widgets showing it. show() selects a database and gives the main view of its tab;
 * startEndlessRun() then starts a script there that does not finish by itself. The tests switch
 * tab or database, stop the run, close the window or remove the database, and watch the view model
 * through a QPointer. Switching replaces the main view, so it has to be fetched again each time,
 * while the view model stays the same. An observer set up before each test records which databases
 * had a schema change announced.
 */
#include "workbench/DatabaseDetailView.h"
#include "workbench/DatabaseWorkbenchMainView.h"
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/SidebarView.h"
#include "workbench/TabBar.h"
#include "workbench/WorkbenchToolbar.h"

#include "database_service/NotificationCenter.h"
#include "editor/InstallAutocompleteFactory.h"
#include "editor/SQLEditor.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/WorkbenchViewModel.h"
#include "project/AppNotifications.h"
#include "project/AppSettings.h"
#include "project/Database.h"
#include "project/WarningBar.h"
#include "schema/EntityListView.h"
#include "schema/EntityViewModel.h"

#include "support/DatabaseListTestSupport.h"

#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

// Makes a table, then counts for ever unless stopped.
const QString createThenEndless = QStringLiteral(
    "CREATE TABLE made_before(x);\n"
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c;");

// A project window over two databases, "a" and "b", that runs without
// asking about destructive statements.
class WorkbenchRunsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        installAutocompleteFactory();
        AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, 0);
        window = session.openWindow(projectOf(session, {QStringLiteral("a"), QStringLiteral("b")}));
        schemaChanges = NotificationCenter::instance().observe(
            AppNotifications::schemaMightHaveChanged, nullptr, [this](const Notification &notification) {
                // Keeps the id as the QVariant it arrives in; schemaChangeSeenFor() wraps its own
                // id the same way to compare.
                schemaChangedFor.append(notification.userInfo.value(AppNotifications::databaseIdKey));
            });
    }

    // Reads the project's current list, so a row means another database once an earlier one is
    // removed. Tests that remove a database or close the window take their pointer first.
    [[nodiscard]] std::shared_ptr<Database> database(int row) const
    {
        return window->document().project()->databases().at(row);
    }

    // Selects the database at `row` and gives the main view of its
    // selected tab.
    DatabaseWorkbenchMainView *show(int row)
    {
        sidebar(window).databaseList().setCurrentRow(row);
        DatabaseWorkbenchParentView *shown = nullptr;
        // The view of the database shown before may still be found at first, so the search is
        // repeated until the view belongs to the requested row and its tab has content.
        waitFor([&] {
            shown = window->findChild<DatabaseWorkbenchParentView *>();
            return shown && shown->database() == database(row) && shown->tabBar() && shown->tabBar()->content();
        });
        return shown && shown->tabBar() ? qobject_cast<DatabaseWorkbenchMainView *>(shown->tabBar()->content())
                                        : nullptr;
    }

    // Looked up on each call, so that no test holds on to a view that a change of database may
    // have replaced.
    [[nodiscard]] DatabaseWorkbenchParentView *frame() const
    {
        return window->findChild<DatabaseWorkbenchParentView *>();
    }

    // Whether the sidebar's entity list shows an entity named `name` in one
    // of its groups.
    [[nodiscard]] bool entityListHas(const QString &name) const
    {
        DatabaseDetailView *detail = sidebar(window).detailView();
        const auto *list = detail ? qobject_cast<EntityListView *>(detail->pane()) : nullptr;
        // No detail view, or a pane other than the entity list, counts as not found, which lets
        // callers poll while the sidebar is still loading.
        if (!list)
            return false;
        for (const auto &group : list->viewModel().entities()) {
            // A group without children is treated as an empty one.
            const auto members = group.children.value_or(QList<EntityListItem>());
            if (std::any_of(members.begin(), members.end(), [&](const auto &item) { return item.name == name; }))
                return true;
        }
        return false;
    }

    // Starts the endless script in the main view's tab.
    static QPointer<WorkbenchViewModel> startEndlessRun(DatabaseWorkbenchMainView &main)
    {
        // The first statement finishes and leaves a table behind; the second has no end. That
        // gives each test both a schema change to announce and a run that is still busy.
        main.tabItem()->setSql(createThenEndless);
        main.runAll();
        // A QPointer, because the tests need to see whether the view model outlives the main view
        // or goes with its database.
        QPointer<WorkbenchViewModel> run(&main.viewModel());
        waitFor([&] { return run->databaseQueryInProgress() == ExecutionProgress::running; });
        return run;
    }

    [[nodiscard]] bool schemaChangeSeenFor(const std::shared_ptr<Database> &of) const
    {
        return schemaChangedFor.contains(QVariant::fromValue(of->id()));
    }

    Session session;
    ProjectWindow *window = nullptr;
    NotificationObserver schemaChanges;
    QVariantList schemaChangedFor;
};

TEST_F(WorkbenchRunsTest, aRunGoesOnWhileItsTabIsHiddenAndEndsFromItsTabWithItsResults)
{
    DatabaseWorkbenchMainView *main = show(0);
    ASSERT_NE(main, nullptr);
    // Taken now because the main view is deleted on leaving the tab, and the id is needed to come
    // back.
    const auto firstTab = main->tabItem();
    const QPointer<WorkbenchViewModel> run = startEndlessRun(*main);
    ASSERT_EQ(run->databaseQueryInProgress(), ExecutionProgress::running);

    // Another tab: the run's widgets go, the run does not.
    const QPointer<DatabaseWorkbenchMainView> hidden(main);
    // Adding a tab also selects it, which is what hides the running one.
    frame()->tabBar()->addTab();
    drainEvents();
    EXPECT_TRUE(hidden.isNull());
    ASSERT_FALSE(run.isNull());
    EXPECT_EQ(run->databaseQueryInProgress(), ExecutionProgress::running);
    main = qobject_cast<DatabaseWorkbenchMainView *>(frame()->tabBar()->content());
    ASSERT_NE(main, nullptr);
    // Each tab has its own view model, so Run All is enabled here although the first tab is still
    // busy.
    EXPECT_NE(&main->viewModel(), run.data());
    EXPECT_TRUE(main->toolbar()->runAllAction()->isEnabled());

    // Back on its tab, Stop reaches it.
    frame()->tabBar()->setSelection(firstTab->id());
    main = qobject_cast<DatabaseWorkbenchMainView *>(frame()->tabBar()->content());
    ASSERT_NE(main, nullptr);
    // The main view is a new widget, but it has to pick up the view model of the run under way;
    // otherwise its Stop button would act on nothing.
    EXPECT_EQ(&main->viewModel(), run.data());
    QToolButton *stop = main->findChild<QToolButton *>(QStringLiteral("btn-editor-stop-sql"));
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isEnabled());
    stop->click();
    ASSERT_TRUE(waitFor([&] { return run->databaseQueryInProgress() == ExecutionProgress::stopped; }));

    // Its results show in its tab, and the table it made reached the list.
    // The endless query has a result of its own only when the stop found it
    // started.
    EXPECT_GE(frame()->model().operationResult()->results().size(), 1u);
    EXPECT_EQ(frame()->warningBar().message(), QStringLiteral("Query execution was cancelled!"));
    EXPECT_TRUE(schemaChangeSeenFor(database(0)));
    // Polled, since the list may reload some time after the change is announced.
    EXPECT_TRUE(waitFor([&] { return entityListHas(QStringLiteral("made_before")); }));
}

TEST_F(WorkbenchRunsTest, aRunGoesOnWhileAnotherDatabaseIsShownAndClosingTheWindowStillAnnouncesIt)
{
    DatabaseWorkbenchMainView *main = show(0);
    ASSERT_NE(main, nullptr);
    const QPointer<WorkbenchViewModel> run = startEndlessRun(*main);

    ASSERT_NE(show(1), nullptr);
    ASSERT_FALSE(run.isNull());
    EXPECT_EQ(run->databaseQueryInProgress(), ExecutionProgress::running);

    // Back on the first database, its tab shows the run under way.
    main = show(0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->viewModel(), run.data());
    // The new view has to take its state from the run: Run All is disabled because this tab's own
    // script is still going.
    EXPECT_FALSE(main->toolbar()->runAllAction()->isEnabled());
    // Nothing is announced while the run lasts, so the announcement awaited below must come from
    // its end.
    EXPECT_FALSE(schemaChangeSeenFor(database(0)));

    // Closing the window ends the run; what it changed is announced.
    const auto first = database(0);
    // The database pointer was taken beforehand because database() goes through the window.
    window->close();
    EXPECT_TRUE(waitFor([&] { return schemaChangeSeenFor(first); }));
}

TEST_F(WorkbenchRunsTest, aTransactionLeftOpenIsAskedAboutAgainInItsTab)
{
    DatabaseWorkbenchMainView *main = show(0);
    ASSERT_NE(main, nullptr);
    const auto firstTab = main->tabItem();
    // BEGIN without COMMIT or ROLLBACK leaves the transaction open when the script ends, which
    // brings up the question.
    firstTab->setSql(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"));
    main->runAll();
    ASSERT_TRUE(waitFor([&] { return main->transactionDialog() != nullptr; }));

    frame()->tabBar()->addTab();
    drainEvents();
    main = qobject_cast<DatabaseWorkbenchMainView *>(frame()->tabBar()->content());
    ASSERT_NE(main, nullptr);
    // The question belongs to the first tab, so the new one must not show it.
    EXPECT_EQ(main->transactionDialog(), nullptr);

    frame()->tabBar()->setSelection(firstTab->id());
    main = qobject_cast<DatabaseWorkbenchMainView *>(frame()->tabBar()->content());
    ASSERT_NE(main, nullptr);
    // The first dialog went with its main view. The new view has to raise the question again from
    // what the view model still holds.
    ASSERT_TRUE(waitFor([&] { return main->transactionDialog() != nullptr; }));
    EXPECT_TRUE(main->transactionDialog()->isVisible());
    EXPECT_TRUE(main->viewModel().showTransactionConfirmationDialog());
}

TEST_F(WorkbenchRunsTest, removingADatabaseEndsItsRunAndAnnouncesWhatItChanged)
{
    DatabaseWorkbenchMainView *main = show(0);
    ASSERT_NE(main, nullptr);
    const QPointer<WorkbenchViewModel> run = startEndlessRun(*main);
    // Moves to the second database first, so the one being removed is not on screen and its run is
    // hidden.
    ASSERT_NE(show(1), nullptr);

    const auto first = database(0);
    // After this, row 0 is the former "b"; the pointer taken above still names the removed
    // database.
    window->document().project()->modifyDatabases([](DatabaseList &databases) { databases.removeFirst(); });
    drainEvents();
    // Unlike switching away, removal destroys the view model. The table made before the endless
    // query still has to be announced, although no view model is left to ask.
    EXPECT_TRUE(run.isNull());
    EXPECT_TRUE(waitFor([&] { return schemaChangeSeenFor(first); }));
}

} // namespace
