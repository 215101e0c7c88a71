/*
 * Gives StatementRunner pieces of text that hold more than one statement or trailing remarks, each
 * on a fresh in-memory database. The row count shows what was run, and the list of results shows
 * what was reported: an ExecuteResult for the first statement, then an ErrorResult if real SQL was
 * left over.
 */
#include "database_service/ErrorResult.h"
#include "database_service/ExecuteResult.h"
#include "database_service/SqliteConnection.h"
#include "database_service/StatementRunner.h"
#include "sqlparser/StatementTypes.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <limits>

// The statement parser and SQLite may disagree on where a statement ends.
// When SQLite stops before the end of a piece, the rest is reported as a
// failed statement of its own, never silently left unrun.
namespace {
TEST(StatementRunnerTest, TextAfterTheFirstStatementIsReportedNotDropped)
{
    // Blanks, remarks and lone semicolons do not count as leftover SQL. They give no second result
    // when nothing else follows, and are skipped when something does, so the second case's
    // leftover starts at DELETE.
    const struct {
        std::string piece;
        std::size_t results;
        std::string leftover; // of the second result
    } cases[] = {
        {"INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)", 2, "INSERT INTO t VALUES (2)"},
        {"INSERT INTO t VALUES (1);\n  -- a remark\n /* another */ ; DELETE FROM t;", 2, "DELETE FROM t;"},
        {"INSERT INTO t VALUES (1); -- only a remark\n /* and a comment */ ;; \n", 1, ""},
        {"INSERT INTO t VALUES (1) -- unterminated remark", 1, ""},
    };
    for (const auto &testCase : cases) {
        const SqliteConnection connection = SqliteConnection::openInMemory();
        connection.run("CREATE TABLE t(a)");
        const StatementRunner runner(connection, [] { return std::numeric_limits<std::int64_t>::max(); }, {});
        // The whole piece is handed over as a single INSERT, as if the parser had missed where the
        // first statement ends.
        auto statement = std::make_shared<InsertStatement>();
        statement->setRawSQL(RawSQL(testCase.piece));

        const auto results = runner.run(statement);
        // A wrong count ends the test here, because the results are indexed below.
        ASSERT_EQ(results.size(), testCase.results) << testCase.piece;
        EXPECT_FALSE(results[0]->hasError()) << testCase.piece;
        EXPECT_NE(std::dynamic_pointer_cast<ExecuteResult>(results[0]), nullptr);
        // Only the first statement ran.
        EXPECT_EQ(connection.singleText("SELECT count(*) FROM t"), "1") << testCase.piece;
        if (testCase.results < 2)
            continue;
        const auto &leftover = results[1];
        EXPECT_NE(std::dynamic_pointer_cast<ErrorResult>(leftover), nullptr);
        ASSERT_TRUE(leftover->rawSQLStatement());
        EXPECT_EQ(leftover->rawSQLStatement()->sql(), testCase.leftover);
        // The range is relative to the piece. In the first case the piece has 50 characters and
        // the leftover 24, so it runs from 26 up to, but not including, 50.
        EXPECT_EQ(leftover->rawSQLStatement()->range.lower, testCase.piece.size() - testCase.leftover.size());
        EXPECT_EQ(leftover->rawSQLStatement()->range.upper, testCase.piece.size());
        ASSERT_TRUE(leftover->error());
        EXPECT_TRUE(leftover->error()->localizedDescription().contains(QString::fromStdString(testCase.leftover)))
            << leftover->error()->localizedDescription().toStdString();
    }
}
} // namespace
