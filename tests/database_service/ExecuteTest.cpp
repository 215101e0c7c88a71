/*
 * Runs SQL scripts and table reads through the database service and checks the operation that
 * comes back: its results and their order, and how errors, row and memory limits, cancelling,
 * change flags and query plans show in it. A test first assigns `service` from openService();
 * objects that selectAll reads are put into the database file before that. run() then waits for a
 * script to finish, and queryAt() takes one result out as a query result. The cancelling tests
 * call the service directly, because they need the future or the stop token while the query is
 * still running.
 */
#include "database_service/ErrorResult.h"
#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <thread>

namespace {
class ExecuteTest : public ServiceFixture {
protected:
    // Dereferences `service`, so the test must have opened it first. A failing statement is read
    // from the returned operation, and by default the statements after it do not run.
    std::shared_ptr<SQLOperationResult> run(const QString &sql, ExecuteMode mode = ExecuteMode::stopOnFirstError)
    {
        return await(service->execute(sql, mode));
    }
    // Gives null when the result at `index` is of another kind, so callers assert the pointer
    // before using it; an index past the end throws from at(). The returned pointer shares
    // ownership, which lets a test write queryAt(*run(...), 0) and keep the result after the
    // temporary operation is gone.
    static std::shared_ptr<QueryResult> queryAt(const SQLOperationResult &operation, std::size_t index)
    {
        return std::dynamic_pointer_cast<QueryResult>(operation.results().at(index));
    }

    // Empty until a test assigns it, which leaves room to prepare the database file before the
    // service opens it.
    std::shared_ptr<DefaultDatabaseService> service;
};

TEST_F(ExecuteTest, StatementsGiveTheirResultKindsInOrder)
{
    service = openService();
    const auto operation = run(QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT);"
                                              "INSERT INTO t VALUES (1, 'x'), (2, 'y');"
                                              "SELECT a, b FROM t ORDER BY a;"
                                              "INSERT INTO t VALUES (3, 'z') RETURNING a;"));
    // A fatal check, since the unchecked indexes 0 to 3 below would otherwise read past the end.
    ASSERT_EQ(operation->results().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ExecuteResult>(operation->results()[0]));
    const auto insert = std::dynamic_pointer_cast<ExecuteResult>(operation->results()[1]);
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->rowsChanged(), 2);
    const auto select = queryAt(*operation, 2);
    ASSERT_TRUE(select);
    EXPECT_EQ(select->columnNames(), QStringList({"a", "b"}));
    ASSERT_EQ(select->rowCount(), 2);
    EXPECT_EQ(select->elements()->row(1).field(1).value(), QStringLiteral("y"));
    // An INSERT with RETURNING comes back as a query result holding the returned row, not as an
    // ExecuteResult with a change count.
    const auto returning = queryAt(*operation, 3);
    ASSERT_TRUE(returning);
    EXPECT_EQ(returning->rowCount(), 1);
    EXPECT_FALSE(operation->hasErrors());
    EXPECT_FALSE(operation->queryWasCancelled());
    for (const auto &result : operation->results()) {
        ASSERT_TRUE(result->statement());
        ASSERT_TRUE(result->rawSQLStatement());
        // The results and the operation must belong to the thread that asked for them, whichever
        // thread ran the statements.
        EXPECT_EQ(result->thread(), QThread::currentThread());
    }
    EXPECT_EQ(operation->thread(), QThread::currentThread());
}

// Statements the classifier does not count among the row-returning kinds
// still come back with their rows when SQLite reports result columns.
TEST_F(ExecuteTest, RowsOfStatementsOutsideTheRowKindsAreKept)
{
    service = openService();
    const auto operation = run(QStringLiteral("VALUES (1), (2), (3);"));
    ASSERT_EQ(operation->results().size(), 1u);
    const auto values = queryAt(*operation, 0);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->rowCount(), 3);
}

TEST_F(ExecuteTest, EmptyStatementGivesAnErrorResult)
{
    service = openService();
    // Texts without any statement run nothing.
    for (const QString &sql : {QString(), QStringLiteral("-- only a comment"), QStringLiteral(" ; /* block */ ;")}) {
        const auto operation = run(sql);
        // With no result to hold an error, the failure shows in hasErrors() of the operation as a
        // whole, while containsErrors() stays false.
        EXPECT_TRUE(operation->results().empty()) << sql.toStdString();
        EXPECT_TRUE(operation->hasErrors()) << sql.toStdString();
        EXPECT_FALSE(operation->containsErrors()) << sql.toStdString();
    }
    // A statement that breaks a trigger body leaves an empty statement behind.
    const auto operation = run(QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; BEGIN; END;"));
    ASSERT_FALSE(operation->results().empty());
    const auto error = std::dynamic_pointer_cast<ErrorResult>(operation->results().front());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->hasError());
    // The error comes from the service and not from SQLite, so serviceError() has to be set before
    // its kind can be read.
    ASSERT_TRUE(error->error()->serviceError());
    EXPECT_EQ(error->error()->serviceError()->kind(), DatabaseServiceError::Kind::emptyStatement);
    EXPECT_EQ(error->error()->localizedDescription(), QStringLiteral("The statement is empty"));
}

TEST_F(ExecuteTest, StopOnFirstErrorAgainstIgnoreErrors)
{
    service = openService();
    // The middle statement fails. Stopping there leaves two results, the first SELECT and the
    // failure; ignoring errors adds the third SELECT and gives three.
    const QString script = QStringLiteral("SELECT 1; SELECT * FROM missing; SELECT 3;");
    const struct {
        ExecuteMode mode;
        std::size_t results;
    } cases[] = {{ExecuteMode::stopOnFirstError, 2}, {ExecuteMode::ignoreErrors, 3}};
    for (const auto &testCase : cases) {
        const auto operation = run(script, testCase.mode);
        ASSERT_EQ(operation->results().size(), testCase.results);
        // The failure keeps its statement's position, index 1, in both modes, so results can be
        // matched to statements by order.
        const auto &failed = operation->results()[1];
        ASSERT_TRUE(failed->error());
        const QString text = failed->error()->localizedDescription();
        EXPECT_TRUE(text.contains(QStringLiteral("SQLite error 1"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no such table: missing"))) << text.toStdString();
        EXPECT_TRUE(operation->hasErrors());
        EXPECT_TRUE(operation->containsErrors());
    }
}

TEST_F(ExecuteTest, RowLimitIsFlaggedOnlyWhenAFurtherRowExists)
{
    service = openService();
    // The limit is 100000 rows. Reaching it exactly is not an excess: the flag needs proof of row
    // 100001, which is then left out of the kept rows.
    const struct {
        int rows;
        std::int64_t kept;
        bool exceeded;
    } cases[] = {{99999, 99999, false}, {100000, 100000, false}, {100001, 100000, true}};
    for (const auto &testCase : cases) {
        // The recursion starts at 1 and goes on while i is below the argument, so it yields
        // exactly testCase.rows rows.
        const auto operation = run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                  "WHERE i < %1) SELECT i FROM n;")
                                       .arg(testCase.rows));
        const auto result = queryAt(*operation, 0);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->rowCount(), testCase.kept) << testCase.rows;
        EXPECT_EQ(result->resultSizeExceeded(), testCase.exceeded) << testCase.rows;
        EXPECT_FALSE(result->resultMemorySizeExceeded()) << testCase.rows;
        // Each kept integer counts 8 bytes, so the full 100000 rows come to 800000, and the row
        // beyond the limit adds nothing.
        EXPECT_EQ(result->resultSetMemorySize(), testCase.kept * 8) << testCase.rows;
    }
}

TEST_F(ExecuteTest, MemoryBudgetStopsReadingAndCarriesTheBudget)
{
    service = openService();
    // Each row counts 8 (integer) + 4 (text) + 0 (NULL) bytes.
    const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "SELECT i, 'abcd', NULL FROM n;");
    // At 12 bytes a row, ten rows make 120: a budget of 120 is flagged because the total reaches
    // it, one of 121 is not. With 25, two rows make 24 and a third would make 36. In the last case
    // 100000 rows make 1200000, so the row limit and the budget are met together and both flags
    // are set.
    const struct {
        std::int64_t budget;
        int rows;
        std::int64_t kept;
        std::optional<std::int64_t> flag;
        bool rowLimitFlag;
    } cases[] = {
        {120, 10, 10, 120, false},          // reached exactly with the last row
        {121, 10, 10, std::nullopt, false}, // never reached
        {25, 10, 2, 25, false},             // the third row would pass it and is left out
        {1200000, 100001, 100000, 1200000, true},
    };
    for (const auto &testCase : cases) {
        // Set after the service was opened: the budget has to take effect on the next run without
        // a reconnect.
        limits_->budget = testCase.budget;
        const auto result = queryAt(*run(sql.arg(testCase.rows)), 0);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->rowCount(), testCase.kept) << testCase.budget;
        // The flag carries the budget that was in force, not the bytes read: the 25 case reports
        // 25 although the rows kept amount to 24.
        EXPECT_EQ(result->resultMemorySizeExceeded(), testCase.flag) << testCase.budget;
        EXPECT_EQ(result->resultSizeExceeded(), testCase.rowLimitFlag) << testCase.budget;
        EXPECT_EQ(result->resultSetMemorySize(), testCase.kept * 12) << testCase.budget;
    }
}

// A row is measured before it is copied: one value larger than the budget
// ends the result without ever being copied. (A zeroblob has its length
// without SQLite writing its bytes, so only a copy would cost the memory.)
TEST_F(ExecuteTest, AValueLargerThanTheBudgetIsNeverCopied)
{
    // A view lets the same three rows be read both by a script and by selectAll, which takes a
    // name and no SQL.
    runSqlScript(databasePath(), QStringLiteral("CREATE VIEW huge AS SELECT 1 AS v "
                                                "UNION ALL SELECT zeroblob(100000000) UNION ALL SELECT 3;"));
    service = openService();
    // 4 MiB is 4194304 bytes, far less than the blob's 100000000, while the integer row before the
    // blob fits easily.
    const std::int64_t budget = 4 * 1024 * 1024;
    limits_->budget = budget;
    // Both ways of reading rows must keep to the budget, so they go through the same checks.
    for (const auto &result : {queryAt(*run(QStringLiteral("SELECT v FROM huge;")), 0),
                               queryAt(*await(service->selectAll(QStringLiteral("huge"))), 0)}) {
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->hasError());
        // Reading ends at the blob. The last row would fit, but it is not picked up, as that would
        // leave a gap in the result.
        EXPECT_EQ(result->rowCount(), 1);
        EXPECT_EQ(result->resultMemorySizeExceeded(), budget);
        EXPECT_EQ(result->resultSetMemorySize(), 8);
        // storageBytes() looks at what the rows really occupy, not at the counted size, so a blob
        // that was copied and then discounted would show here.
        EXPECT_LT(result->elements()->storageBytes(), static_cast<std::size_t>(budget));
    }
}

TEST_F(ExecuteTest, StoppingAnEndlessQueryReturnsPromptlyMarkedCancelled)
{
    service = openService();
    // The count gives its row only after the recursion ends, which it does not, so just an
    // interrupt can finish this statement. The SELECT after it shows whether the run goes on.
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) FROM n; SELECT 2;");
    // A stop that comes before the query has started cancels the run before
    // it; wait longer until the stop meets the running query.
    std::shared_ptr<SQLOperationResult> operation;
    for (const int delayMs : {50, 200, 1000}) {
        std::stop_source stop;
        const auto future = service->execute(endless, ExecuteMode::ignoreErrors, stop.get_token());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        stop.request_stop();
        operation = await(future);
        // Holds for either timing, whether the stop came before the query or during it.
        EXPECT_TRUE(operation->queryWasCancelled());
        // An empty list means the stop arrived before the first statement left a result, so the
        // next, longer delay is tried; a result means the running query was hit.
        if (!operation->results().empty())
            break;
    }
    // One result even with ignoreErrors: a cancelled run does not go on to SELECT 2 as it would
    // after a failed statement.
    ASSERT_EQ(operation->results().size(), 1u);
    const auto result = queryAt(*operation, 0);
    ASSERT_TRUE(result);
    // The interrupt is reported as a cancellation and not as an SQLite error.
    EXPECT_TRUE(result->wasCancelled());
    EXPECT_FALSE(result->hasError());

    // The connection serves the next run normally.
    const auto next = run(QStringLiteral("SELECT 1;"));
    EXPECT_FALSE(next->queryWasCancelled());
    EXPECT_FALSE(next->hasErrors());
}

// Cancelling the future stops the run as a stop request does: the statement
// under way is interrupted and none after it runs, errors ignored or not.
TEST_F(ExecuteTest, CancellingTheFutureRunsNoFurtherStatement)
{
    service = openService();
    run(QStringLiteral("CREATE TABLE t(a);"));
    auto future = service->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                                  "SELECT count(*) FROM n; INSERT INTO t VALUES (1);"),
                                   ExecuteMode::ignoreErrors);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    future.cancel();
    // Waits for the end without asking for a result, which a cancelled future need not have.
    EXPECT_TRUE(waitFor(future));
    // A count of 0 proves that the INSERT behind the interrupted query did not run. That this
    // query is answered at all shows that the connection is free again.
    const auto count = queryAt(*run(QStringLiteral("SELECT count(*) FROM t;")), 0);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->elements()->front().field(0).value(), QStringLiteral("0"));
}

// The future selectAll hands back is the one whose cancelling reaches the
// query: a browse that is given up frees the connection for the next run.
TEST_F(ExecuteTest, CancellingASelectAllFutureStopsItsQuery)
{
    runSqlScript(databasePath(), QStringLiteral("CREATE VIEW endless AS WITH RECURSIVE n(i) AS "
                                                "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n;"));
    service = openService();
    auto future = service->selectAll(QStringLiteral("endless"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    future.cancel();
    EXPECT_TRUE(waitFor(future));
    const auto next = service->execute(QStringLiteral("SELECT 1;"), ExecuteMode::stopOnFirstError);
    // result() of an unfinished future blocks, so a connection still held by the endless view has
    // to fail here first.
    ASSERT_TRUE(waitFor(next));
    EXPECT_FALSE(next.result()->hasErrors());
}

TEST_F(ExecuteTest, ChangeFlagsFollowTheStatementKinds)
{
    service = openService();
    run(QStringLiteral("CREATE TABLE t(a INTEGER); INSERT INTO t VALUES (1), (2), (3);"));
    // The cases share one connection and run in order: table u is created by the second and
    // dropped by a later one. The flags follow the kind of statement and not the rows touched: the
    // DELETE for a = 6 finds no row, since the only UPDATE that changes a value turns 4 into 5,
    // yet it counts as a data change. The INSERT into a missing table fails and sets nothing.
    // UPDATE and DELETE with LIMIT parse only in an SQLite built with that option.
    const struct {
        const char *sql;
        bool schema;
        bool data;
        bool journal;
    } cases[] = {
        {"SELECT * FROM t;", false, false, false},
        {"CREATE TABLE u(x);", true, false, false},
        {"INSERT INTO t VALUES (4);", false, true, false},
        {"INSERT INTO t VALUES (5) RETURNING a;", false, true, false},
        {"UPDATE t SET a = a + 1 WHERE a = 4 LIMIT 1;", false, true, false},
        {"UPDATE t SET a = a RETURNING a;", false, true, false},
        {"DELETE FROM t WHERE a = 5 LIMIT 1;", false, true, false},
        {"DELETE FROM t WHERE a = 6 RETURNING a;", false, true, false},
        {"DROP TABLE u;", true, true, false},
        {"VACUUM;", false, true, false},
        {"PRAGMA journal_mode;", false, false, true},
        {"INSERT INTO missing VALUES (1);", false, false, false},
        {"PRAGMA JOURNAL_MODE = nonsense_but_fine;", false, false, true},
    };
    for (const auto &testCase : cases) {
        const auto operation = run(QString::fromUtf8(testCase.sql));
        EXPECT_EQ(operation->changesSchema(), testCase.schema) << testCase.sql;
        EXPECT_EQ(operation->changesData(), testCase.data) << testCase.sql;
        EXPECT_EQ(operation->changesJournalMode(), testCase.journal) << testCase.sql;
    }
    // A rollback may undo schema changes, so it counts as one even here, where the transaction was
    // empty.
    const auto rolledBack = run(QStringLiteral("BEGIN; ROLLBACK;"));
    EXPECT_TRUE(rolledBack->changesSchema());
}

TEST_F(ExecuteTest, QueriesCarryTheirPlan)
{
    service = openService();
    run(QStringLiteral("CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT); CREATE TABLE u(a INTEGER);"));
    // The subquery gives the plan a nested step, which is needed to see the indented arrow line
    // below a top-level one.
    const auto select = queryAt(*run(QStringLiteral("SELECT * FROM t WHERE a IN (SELECT a FROM u);")), 0);
    ASSERT_TRUE(select && select->explain());
    const QString description = select->explain()->description();
    EXPECT_TRUE(description.startsWith(QStringLiteral(" \u2502 "))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("\n     \u21B3 "))) << description.toStdString();
    EXPECT_TRUE(description.endsWith(QLatin1Char('\n')));

    // Asking for the plan as a statement of its own still gives a query result, and that result
    // has a plan too.
    const auto plan = queryAt(*run(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM t;")), 0);
    ASSERT_TRUE(plan && plan->explain());
    EXPECT_TRUE(plan->explain()->description().contains(QStringLiteral("SCAN t")));

    // A query that cannot be prepared still yields a query result, but there is no plan to attach.
    const auto failed = queryAt(*run(QStringLiteral("SELECT * FROM nowhere;")), 0);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->explain());
}

TEST_F(ExecuteTest, ClearDropsRowsButNotAReadersSnapshot)
{
    service = openService();
    const auto operation = run(QStringLiteral("VALUES (1), (2);"));
    const auto result = queryAt(*operation, 0);
    ASSERT_TRUE(result);
    // Taken before clear() and held on to, as a reader on another thread or a view might do.
    const auto snapshot = result->elements();
    operation->clear();
    EXPECT_EQ(result->rowCount(), 0);
    EXPECT_TRUE(result->isEmpty());
    // clear() has to let go of the shared rows and not empty them in place, or the snapshot would
    // drop to 0 as well.
    EXPECT_EQ(snapshot->size(), 2u);
}

TEST_F(ExecuteTest, SelectAllQuotesTheTableName)
{
    // The stored name is we"ird; inside a quoted identifier the quote is doubled, and selectAll
    // must do the same with the plain name it is given.
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE \"we\"\"ird\"(x); INSERT INTO \"we\"\"ird\" VALUES (1), (2), (3);"));
    service = openService();
    const auto operation = await(service->selectAll(QStringLiteral("we\"ird")));
    ASSERT_EQ(operation->results().size(), 1u);
    const auto result = queryAt(*operation, 0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->hasError());
    EXPECT_EQ(result->rowCount(), 3);
    EXPECT_EQ(result->tableName(), QStringLiteral("we\"ird"));
    EXPECT_EQ(QString::fromStdString(result->rawSQLStatement()->sql()), QStringLiteral("SELECT * FROM \"we\"\"ird\""));

    // Limit 2 with a descending order on x: of 1, 2, 3 the rows are 3 and 2, so the order is
    // applied before the limit.
    const auto ordered = queryAt(*await(service->selectAll(QStringLiteral("we\"ird"), 2, SelectOrder{"x", true})), 0);
    ASSERT_TRUE(ordered);
    ASSERT_EQ(ordered->rowCount(), 2);
    EXPECT_EQ(ordered->elements()->front().field(0).value(), QStringLiteral("3"));

    // A table that does not exist gives a query result carrying the error, not an empty operation.
    const auto missing = queryAt(*await(service->selectAll(QStringLiteral("nope"))), 0);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->hasError());

    std::stop_source stopped;
    stopped.request_stop();
    // The token is already stopped when the call is made, so the future is cancelled on return and
    // there is nothing to wait for.
    const auto cancelled = service->selectAll(QStringLiteral("we\"ird"), {}, {}, stopped.get_token());
    EXPECT_TRUE(cancelled.isCanceled());

    service->close();
    // On a closed service the future still finishes, with an operation that holds no results.
    const auto closed = await(service->selectAll(QStringLiteral("we\"ird")));
    EXPECT_TRUE(closed->results().empty());
}
} // namespace
