/*
 * Checks how the workbench view model takes SQL from an editor tab through confirmation,
 * execution, cancelling and reporting. A run moves the progress from running to stopped, passing
 * through stopping when cancelled; its outcome lands in the results model, the warning bar, the
 * status bar model and the posted notifications. The fixture wires these parts to a fresh database
 * file for each test. Runs end asynchronously, so the helpers wait for the stopped state and then
 * drain pending events before a test looks at the outcome.
 */
#include "execution/ExecutionTexts.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/WorkbenchViewModel.h"

#include "support/ExecutionTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace execution_test;

namespace {

// The recursion has no end condition and count(*) needs all rows before it can return one, so this
// query runs until it is cancelled.
const char *const endlessQuery = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";

} // namespace

class WorkbenchViewModelTest : public ::testing::Test {
protected:
    // No widgets are created here, so a QCoreApplication is enough.
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("execution-tests"); }

    void SetUp() override
    {
        path = folder.filePath(QStringLiteral("work.sqlite"));
        createDatabase(path, "CREATE TABLE t(x INTEGER); INSERT INTO t VALUES (1), (2), (3);");
        service = openService(path, database);
        ASSERT_TRUE(service);
        tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query"));
        viewModel.setWarningBar(&warningBar);
        viewModel.setModel(&results);
        viewModel.setTabItem(tab);
        viewModel.setDatabaseID(database);
        // Alert mode is the starting point for the tests. Those that want a destructive statement
        // to run at once switch to quiet mode.
        viewModel.setEditorWarnOnDestructiveStatements(RunMode::alert);
        // The accessor reads the fixture's pointer when it is called. Tests can replace it to
        // supply no service at all.
        viewModel.setDatabaseServiceAccessor([this] { return std::static_pointer_cast<DatabaseService>(service); });
    }

    void TearDown() override
    {
        // A test that failed halfway may leave a query running. It is cancelled and waited for
        // before the service closes, and the drain delivers late events while the fixture's
        // members still exist.
        viewModel.cancel();
        EXPECT_TRUE(QTest::qWaitFor([this] { return viewModel.runActionsEnabled(); }));
        service->close();
        test_support::drainEvents();
    }

    // Polls while processing events and gives false on timeout. It can follow executeAll()
    // directly, because that reports running before it returns; otherwise the earlier stopped
    // state would end the wait at once.
    bool waitUntilStopped()
    {
        return QTest::qWaitFor(
            [this] { return viewModel.databaseQueryInProgress() == ExecutionProgress::stopped; });
    }

    // Runs the whole tab and waits for the run to finish.
    void runAll(const QString &sql)
    {
        // The run takes its text from the tab, so the text must be set first. A text held back for
        // confirmation also counts as stopped, so this returns with the alert open.
        tab->setSql(sql);
        viewModel.executeAll();
        ASSERT_TRUE(waitUntilStopped());
        test_support::drainEvents();
    }

    void finalize(bool rollback)
    {
        // Either the status bar learns the new state or the bar shows an error.
        QSignalSpy finished(viewModel.statusBarModel(), &StatusBarModel::isAutocommitOnChanged);
        // Both spies exist before the call, so a signal sent during it is counted too. One of
        // either kind ends the wait.
        QSignalSpy failed(&warningBar, &WarningBar::messageChanged);
        viewModel.finalizeTransaction(rollback);
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }));
        test_support::drainEvents();
    }

    QTemporaryDir folder;
    QString path;
    DatabaseID database = DatabaseID::create();
    std::shared_ptr<DefaultDatabaseService> service;
    std::shared_ptr<SQLEditorContent> tab;
    WarningBar warningBar;
    OperationResultsViewModel results;
    // Declared after the warning bar and the results model, to which it holds pointers, and
    // therefore destroyed before them.
    WorkbenchViewModel viewModel;
    PostedNotifications posted;
};

TEST_F(WorkbenchViewModelTest, alertsForDestructiveTextsAndRunsOthersAtOnce)
{
    struct Case {
        const char *sql;
        QString title; // empty: no alert, the text runs at once
    };
    // The first text both deletes and drops, and the schema title wins. A DELETE raises the alert
    // with or without a WHERE clause or RETURNING.
    const Case cases[] = {
        {"DELETE FROM t; DROP TABLE t;", ExecutionTexts::schemaAlertTitle},
        {"DELETE FROM t", ExecutionTexts::deletionAlertTitle},
        {"DELETE FROM t WHERE x = 1 RETURNING x", ExecutionTexts::deletionAlertTitle},
        {"SELECT 1; SELECT x FROM t", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Removes the alert of the previous case, which could otherwise pass for one raised by
        // this text.
        viewModel.setAlert(std::nullopt);
        runAll(QString::fromUtf8(c.sql));
        if (c.title.isEmpty()) {
            EXPECT_FALSE(viewModel.alert());
            EXPECT_EQ(results.operationResult()->results().size(), 2u);
        } else {
            ASSERT_TRUE(viewModel.alert());
            EXPECT_EQ(viewModel.alert()->title(), c.title);
            EXPECT_EQ(viewModel.alert()->primaryButton().label, ExecutionTexts::runButton);
            EXPECT_EQ(viewModel.alert()->secondaryButton().label, ExecutionTexts::abortButton);
            EXPECT_EQ(viewModel.state().kind(), ExecutionState::Kind::awaitConfirmation);
            // While the confirmation is pending nothing has run, so there are no results yet.
            EXPECT_TRUE(results.operationResult()->results().empty());
        }
    }
    // No alert was confirmed, so neither the DROP nor the deletions took place.
    EXPECT_TRUE(tableExists(path, "t"));
}

TEST_F(WorkbenchViewModelTest, quietModeRunsADropAtOnce)
{
    viewModel.setEditorWarnOnDestructiveStatements(RunMode::quiet);
    runAll(QStringLiteral("DROP TABLE t"));
    EXPECT_FALSE(viewModel.alert());
    EXPECT_FALSE(tableExists(path, "t"));
}

TEST_F(WorkbenchViewModelTest, abortRunsNothingAndRunRunsTheHeldText)
{
    runAll(QStringLiteral("DROP TABLE t"));
    ASSERT_TRUE(viewModel.alert());
    // Each alert button carries its action as a callable, so calling it stands for the user's
    // click.
    viewModel.alert()->secondaryButton().action();
    test_support::drainEvents();
    EXPECT_EQ(warningBar.message(), QStringLiteral("SQL execution aborted"));
    EXPECT_TRUE(warningBar.show());
    EXPECT_EQ(viewModel.state(), ExecutionState::start());
    EXPECT_TRUE(tableExists(path, "t"));

    // The abort went back to the start state, so the text is submitted again to raise a new alert.
    // This time it is confirmed, and the run uses the text held since then.
    runAll(QStringLiteral("DROP TABLE t"));
    ASSERT_TRUE(viewModel.alert());
    viewModel.alert()->primaryButton().action();
    ASSERT_TRUE(waitUntilStopped());
    test_support::drainEvents();
    EXPECT_FALSE(tableExists(path, "t"));
    EXPECT_EQ(viewModel.state(), ExecutionState::start());
}

TEST_F(WorkbenchViewModelTest, moreThanTenQueryResultsAreAnnounced)
{
    // The two counts lie on either side of the limit: 11 results bring the message, exactly 10 do
    // not.
    for (const int count : {11, 10}) {
        SCOPED_TRACE(count);
        // Clears the message from the pass with 11 results, since the pass with 10 expects an
        // empty one.
        warningBar.setMessage(QString());
        QString sql;
        for (int i = 0; i < count; ++i)
            sql += QStringLiteral("SELECT %1;\n").arg(i);
        runAll(sql);
        // The limit does not discard anything: with 11 statements all 11 results are kept, each
        // with its own visibility entry.
        EXPECT_EQ(results.operationResult()->results().size(), std::size_t(count));
        EXPECT_EQ(viewModel.queryResultTabVisible().size(), count);
        EXPECT_EQ(warningBar.message(),
                  count > 10 ? QStringLiteral("There were more than 10 query results. Only showing the first 10.")
                             : QString());
    }
}

TEST_F(WorkbenchViewModelTest, anOpenTransactionHoldsTheNotificationsUntilItIsFinalized)
{
    struct Case {
        bool rollback;
        QStringList posted;
    };
    // Committing the insert posts only the size notification, while a rollback also posts that the
    // schema might have changed.
    const Case cases[] = {
        {false, {AppNotifications::databaseSizeMightHaveChanged}},
        {true, {AppNotifications::databaseSizeMightHaveChanged, AppNotifications::schemaMightHaveChanged}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rollback);
        posted.posts.clear();
        // An INSERT raises no alert, so this runs at once even in alert mode. The second pass may
        // insert 4 again because the column has no unique constraint.
        runAll(QStringLiteral("BEGIN; INSERT INTO t VALUES (4);"));
        EXPECT_FALSE(viewModel.statusBarModel()->isAutocommitOn());
        EXPECT_TRUE(viewModel.showTransactionConfirmationDialog());
        EXPECT_TRUE(posted.posts.empty());
        // The notification is held back under the id of its database until the transaction ends.
        // After finalizing, the same query must come back empty.
        EXPECT_EQ(viewModel.notifyOnFinish(database),
                  QSet<QString>{AppNotifications::databaseSizeMightHaveChanged});

        finalize(c.rollback);
        EXPECT_TRUE(viewModel.statusBarModel()->isAutocommitOn());
        EXPECT_EQ(posted.names(), c.posted.join(',').toStdString());
        for (const auto &post : posted.posts)
            EXPECT_EQ(post.database, database);
        EXPECT_TRUE(viewModel.notifyOnFinish(database).isEmpty());
    }
}

TEST_F(WorkbenchViewModelTest, aCommitWithoutTransactionReportsTheErrorAndPostsNothing)
{
    // No transaction is open, so the COMMIT fails. Autocommit was on all along and does not
    // change, so the wait in the helper ends through the warning bar's message.
    finalize(false);
    EXPECT_TRUE(warningBar.message().startsWith(QStringLiteral("Error finalising transaction: ")));
    EXPECT_TRUE(warningBar.message().contains(QStringLiteral("(SQLITE_ERROR(1))"))) << warningBar.message().toStdString();
    EXPECT_TRUE(posted.posts.empty());
}

TEST_F(WorkbenchViewModelTest, postsWhatTheStatementsCallFor)
{
    viewModel.setEditorWarnOnDestructiveStatements(RunMode::quiet);
    struct Case {
        const char *sql;
        QStringList posted;
    };
    // Reading the journal mode posts its notification even though no new value is set, while a
    // plain SELECT posts nothing.
    const Case cases[] = {
        {"CREATE TABLE u(y)", {AppNotifications::schemaMightHaveChanged}},
        {"PRAGMA journal_mode", {AppNotifications::journalModeChanged}},
        {"SELECT * FROM t", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        posted.posts.clear();
        runAll(QString::fromUtf8(c.sql));
        EXPECT_EQ(posted.names(), c.posted.join(',').toStdString());
        for (const auto &post : posted.posts)
            EXPECT_EQ(post.database, database);
    }
}

TEST_F(WorkbenchViewModelTest, withoutAServiceTheRunEndsAtOnce)
{
    viewModel.setDatabaseServiceAccessor([] { return std::shared_ptr<DatabaseService>(); });
    QSignalSpy progress(&viewModel, &WorkbenchViewModel::databaseQueryInProgressChanged);
    tab->setSql(QStringLiteral("SELECT 1"));
    viewModel.executeAll();
    // Both changes are counted right after the call, with no event processing in between: without
    // a service the run starts and ends inside executeAll().
    ASSERT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.at(0).at(0).value<ExecutionProgress>(), ExecutionProgress::running);
    EXPECT_EQ(progress.at(1).at(0).value<ExecutionProgress>(), ExecutionProgress::stopped);
    EXPECT_TRUE(warningBar.message().isEmpty());
    EXPECT_FALSE(results.hasDisplayableResult());
}

TEST_F(WorkbenchViewModelTest, aStoppedLongQueryPassesThroughStoppingAndSaysSo)
{
    QList<ExecutionProgress> seen;
    QObject::connect(&viewModel, &WorkbenchViewModel::databaseQueryInProgressChanged, [&](ExecutionProgress p) { seen << p; });
    QSignalSpy enabled(&viewModel, &WorkbenchViewModel::runActionsEnabledChanged);
    tab->setSql(QString::fromUtf8(endlessQuery));
    viewModel.executeAll();
    // The actions are disabled before executeAll() returns, so there is no moment in which a
    // second run could be started from them.
    EXPECT_FALSE(viewModel.runActionsEnabled());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());

    // A second request while the first runs is refused.
    tab->setSql(QStringLiteral("SELECT 1"));
    viewModel.executeAll();
    viewModel.executeCurrentStatement();
    // Processes events for a short while, so that a wrongly accepted second request would have
    // time to show.
    QTest::qWait(50);
    EXPECT_EQ(viewModel.databaseQueryInProgress(), ExecutionProgress::running);

    viewModel.cancel();
    // cancel() only asks the query to end. The state stays at stopping until it has done so.
    EXPECT_EQ(viewModel.databaseQueryInProgress(), ExecutionProgress::stopping);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(seen, (QList<ExecutionProgress>{ExecutionProgress::running, ExecutionProgress::stopping,
                                              ExecutionProgress::stopped}));
    EXPECT_EQ(warningBar.message(), QStringLiteral("Query execution was cancelled!"));
    EXPECT_TRUE(viewModel.runActionsEnabled());
    // The second signal is the one that enables the actions again; the refused requests sent none.
    EXPECT_EQ(enabled.count(), 2);
    // The only result is the stopped query's.
    ASSERT_EQ(results.operationResult()->results().size(), 1u);
    EXPECT_TRUE(results.operationResult()->queryWasCancelled());
}

TEST_F(WorkbenchViewModelTest, aRunKeepsTheDatabaseItStartedOn)
{
    viewModel.setEditorWarnOnDestructiveStatements(RunMode::quiet);
    tab->setSql(QStringLiteral("CREATE TABLE u(y)"));
    viewModel.executeAll();
    // The user selects another database while the run is under way.
    const DatabaseID other = DatabaseID::create();
    // Only the selection changes. The run must go on using the id it started with, both for its
    // notification and for the database recorded in the results.
    viewModel.setDatabaseID(other);
    ASSERT_TRUE(waitUntilStopped());
    test_support::drainEvents();
    ASSERT_EQ(posted.posts.size(), 1u);
    EXPECT_EQ(posted.posts.front().name, AppNotifications::schemaMightHaveChanged);
    EXPECT_EQ(posted.posts.front().database, database);
    EXPECT_EQ(results.databaseID(), database);
}

TEST_F(WorkbenchViewModelTest, aTextWithoutStatementSaysSo)
{
    // A comment, bare separators and an empty text all contain nothing to execute, and each must
    // end with the same message.
    for (const char *sql : {"-- only a comment\n", " ;; ", ""}) {
        SCOPED_TRACE(sql);
        warningBar.setMessage(QString());
        // executeCurrentStatement() works on the focused statement, so the tab's text is not set
        // here.
        viewModel.setFocusedStatement(QString::fromUtf8(sql));
        viewModel.executeCurrentStatement();
        ASSERT_TRUE(waitUntilStopped());
        test_support::drainEvents();
        EXPECT_EQ(warningBar.message(), ExecutionTexts::noStatement);
        EXPECT_TRUE(warningBar.show());
    }
}

TEST_F(WorkbenchViewModelTest, aFailingServiceReportsTheError)
{
    // The accessor still hands out this closed service, so unlike the run without a service this
    // one ends with an error in the warning bar. TearDown closes it a second time.
    service->close();
    runAll(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(warningBar.message().startsWith(QStringLiteral("Error executing SQL: ")));
}
