/*
 * Checks which kind the classifier gives to a statement text. Tables pair texts with expected
 * kinds and run through one parameterized test, which hands the text straight to classify, so
 * tabs, line breaks and literals count as they are written. A random test then compares the
 * pattern helpers with their regex engine, and classify with a plain walk over the matcher table,
 * where the first match wins. The last test covers the separate question of whether a ROLLBACK
 * stops at a savepoint. Kinds are compared by name so that a failure shows words instead of
 * numbers.
 */
#include "sqlparser/ClassificationText.h"
#include "sqlparser/Statement.h"
#include "sqlparser/StatementClassifier.h"
#include "sqlparser/StatementPatterns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One table row: the text goes to classify unchanged, and the kind is the answer expected for it.
struct ClassifierCase {
    std::string text;
    StatementKind kind;
};

// GoogleTest finds this printer through the namespace of its argument, so it has to stay beside
// ClassifierCase. Without it a failing row would be shown as raw bytes. The text is written
// unescaped, so a row that contains a line break spreads over two lines of output.
void PrintTo(const ClassifierCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> " << statementKindName(c.kind);
}

// Carries no state; it ties the tables below to the one test body. Each table needs its own
// prefix, such as Rows or EdgeCases, because the prefix becomes part of the test's full name.
class StatementClassifierTest : public testing::TestWithParam<ClassifierCase> {};

// Runs once per row, so one wrong row fails alone and the others still report.
TEST_P(StatementClassifierTest, Classifies)
{
    const auto statement = StatementClassifier::classify(GetParam().text);
    // A fatal check, because the lines after it dereference the pointer.
    ASSERT_TRUE(statement);
    EXPECT_EQ(statementKindName(statement->kind()), statementKindName(GetParam().kind));
    // The statement comes back with a default RawSQL: classify settles the kind and leaves text
    // and range to its caller, which sets them through setRawSQL.
    EXPECT_EQ(statement->rawSQL(), RawSQL());
}

using K = StatementKind;

// Gives at least one plain text for each kind in the answers table of StatementModelTest; a new
// kind needs a row here too. REPLACE shares the kind of INSERT, and RETURNING and LIMIT combine,
// so an UPDATE with both has a kind of its own rather than one of the two simpler ones.
INSTANTIATE_TEST_SUITE_P(Rows, StatementClassifierTest, testing::Values(
    ClassifierCase{"explain select 1", K::Explain},
    ClassifierCase{"EXPLAIN QUERY PLAN SELECT 1", K::ExplainQueryPlan},
    ClassifierCase{"SELECT a FROM t", K::Select},
    ClassifierCase{"SELECT a FROM t LIMIT 5", K::SelectLimited},
    ClassifierCase{"INSERT INTO t VALUES (1) RETURNING id", K::InsertReturning},
    ClassifierCase{"INSERT INTO t SELECT a FROM u", K::Insert},
    ClassifierCase{"REPLACE INTO t VALUES (1)", K::Insert},
    ClassifierCase{"UPDATE t SET a = 1", K::Update},
    ClassifierCase{"UPDATE t SET a = 1 LIMIT 2", K::UpdateLimited},
    ClassifierCase{"UPDATE t SET a = 1 RETURNING a", K::UpdateReturning},
    ClassifierCase{"UPDATE t SET a = 1 RETURNING a LIMIT 2", K::UpdateReturningLimited},
    ClassifierCase{"DELETE FROM t", K::Delete},
    ClassifierCase{"DELETE FROM t WHERE a = 1 RETURNING a", K::DeleteReturning},
    ClassifierCase{"DELETE FROM t RETURNING a LIMIT 1", K::DeleteReturningLimited},
    ClassifierCase{"DELETE FROM t WHERE a = 1 LIMIT 1", K::DeleteLimited},
    ClassifierCase{"ALTER TABLE t ADD b", K::AlterTable},
    ClassifierCase{"ANALYZE", K::Analyze},
    ClassifierCase{"ANALYZE t", K::Analyze},
    ClassifierCase{"ATTACH 'x.db' AS x", K::Attach},
    ClassifierCase{"BEGIN TRANSACTION", K::Begin},
    ClassifierCase{"BEGIN IMMEDIATE", K::Begin},
    ClassifierCase{"COMMIT TRANSACTION", K::Commit},
    ClassifierCase{"CREATE INDEX i ON t(a)", K::CreateIndex},
    ClassifierCase{"CREATE UNIQUE INDEX i ON t(a)", K::CreateIndex},
    ClassifierCase{"CREATE TABLE t (a)", K::CreateTable},
    ClassifierCase{"CREATE TEMP TABLE t (a)", K::CreateTable},
    ClassifierCase{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (1)", K::CreateTrigger},
    ClassifierCase{"CREATE TEMPORARY VIEW v AS SELECT a FROM t", K::CreateView},
    ClassifierCase{"CREATE VIRTUAL TABLE v USING fts5(a)", K::CreateVirtualTable},
    ClassifierCase{"DETACH x", K::Detach},
    ClassifierCase{"DROP INDEX i", K::DropIndex},
    ClassifierCase{"DROP TABLE t", K::DropTable},
    ClassifierCase{"DROP TRIGGER tr", K::DropTrigger},
    ClassifierCase{"DROP VIEW v", K::DropView},
    ClassifierCase{"end", K::End},
    ClassifierCase{"PRAGMA foreign_keys", K::Pragma},
    ClassifierCase{"REINDEX", K::Reindex},
    ClassifierCase{"RELEASE a", K::Release},
    ClassifierCase{"ROLLBACK TO SAVEPOINT a", K::Rollback},
    ClassifierCase{"SAVEPOINT a", K::Savepoint},
    ClassifierCase{"VACUUM", K::Vacuum}));

INSTANTIATE_TEST_SUITE_P(EdgeCases, StatementClassifierTest, testing::Values(
    // The rest of a select runs from its last "SELECT " on a WITH line.
    ClassifierCase{"WITH x AS (SELECT 1) SELECT a FROM x", K::Select},
    ClassifierCase{"WITH x AS (SELECT 1 LIMIT 2) SELECT a FROM x", K::Select},
    ClassifierCase{"WITH x AS (SELECT 1) SELECT a FROM x LIMIT 2", K::SelectLimited},
    ClassifierCase{"SELECT a FROM (SELECT b FROM t LIMIT 1)", K::SelectLimited},
    ClassifierCase{"SELECT a FROM t WHERE b IN (SELECT c FROM u LIMIT 1) ORDER BY a", K::SelectLimited},
    ClassifierCase{"SELECT a FROM t WHERE b = ' LIMIT '", K::Select},
    ClassifierCase{"SELECT a FROM t\nLIMIT 5", K::Select},
    ClassifierCase{"SELECTA FROM T", K::Unparsed},
    // A tab where a test has a space fails that test.
    ClassifierCase{"SELECT\ta FROM t", K::Unparsed},
    ClassifierCase{"UPDATE\tt SET a = 1", K::Unparsed},
    ClassifierCase{"SELECT a FROM t\tLIMIT 5", K::Select},
    // Line breaks inside literals bring no line start.
    ClassifierCase{"INSERT INTO notes VALUES ('a\nselect b')", K::Insert},
    ClassifierCase{"UPDATE t SET a = 'x\ninsert y'", K::Update},
    ClassifierCase{"UPDATE t SET a = 'x\u2028insert y'", K::Update},
    ClassifierCase{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN DELETE FROM x WHERE y = 1 LIMIT 1", K::DeleteLimited},
    ClassifierCase{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN\nINSERT INTO log VALUES (1)", K::Insert},
    ClassifierCase{"CREATE VIEW v AS SELECT a FROM t", K::CreateView},
    // END is SQLite's COMMIT, with or without TRANSACTION and its name.
    ClassifierCase{"END TRANSACTION", K::End},
    ClassifierCase{"end transaction t", K::End},
    ClassifierCase{"END TRANSACTION \"t\"", K::End},
    ClassifierCase{"END TRANSACTIONS", K::Unparsed},
    ClassifierCase{"ENDX", K::Unparsed},
    ClassifierCase{"END T", K::Unparsed},
    ClassifierCase{"ANALYZEX", K::Unparsed},
    ClassifierCase{"ANALYZE;", K::Analyze},
    // "$" matches only at the very end, not before a final line break.
    ClassifierCase{"ANALYZE;\n", K::Unparsed},
    ClassifierCase{"PRAGMA", K::Unparsed},
    ClassifierCase{"VALUES (1)", K::Unparsed},
    ClassifierCase{"", K::Unparsed},
    // Full Unicode upper-casing, whole characters, canonical equivalence.
    ClassifierCase{"\u0131nsert into t values (1)", K::Insert},
    ClassifierCase{"select 'stra\u00dfe' from t", K::Select},
    ClassifierCase{"BEGIN\u0301", K::Unparsed},
    ClassifierCase{"DROP TABLE\u0301 t", K::Unparsed},
    ClassifierCase{"ROLLBAC\u212a", K::Rollback}));

// No test finds a keyword, a clause or a line start inside a string literal or
// a quoted name.
INSTANTIATE_TEST_SUITE_P(LiteralsAndNames, StatementClassifierTest, testing::Values(
    ClassifierCase{"DELETE FROM notes WHERE body = 'todo:\nselect a venue'", K::Delete},
    ClassifierCase{"UPDATE notes SET body = 'steps:\ninsert the card'", K::Update},
    ClassifierCase{"CREATE TABLE note(body TEXT DEFAULT 'DELETE FROM t LIMIT 1')", K::CreateTable},
    ClassifierCase{"CREATE TABLE \"DELETE FROM x LIMIT 1\"(a)", K::CreateTable},
    ClassifierCase{"INSERT INTO t VALUES ('x'' RETURNING y')", K::Insert},
    ClassifierCase{"INSERT INTO [RETURNING\nSELECT a] VALUES (1)", K::Insert},
    ClassifierCase{"UPDATE t SET a = 1 WHERE b = ` LIMIT `", K::Update},
    ClassifierCase{"SELECT a FROM \"t\nWITH x SELECT y\" LIMIT 1", K::SelectLimited},
    ClassifierCase{"DELETE FROM t WHERE a = '\u00e9\nSELECT b' LIMIT 1", K::DeleteLimited},
    ClassifierCase{"WITH x AS (SELECT ') DELETE FROM t') SELECT 1", K::Select},
    ClassifierCase{"SELECT 'unterminated\nINSERT INTO t", K::Select}));

// A WITH statement is classified by the verb of its main statement.
INSTANTIATE_TEST_SUITE_P(WithClause, StatementClassifierTest, testing::Values(
    ClassifierCase{"WITH x AS (SELECT 1) DELETE FROM t", K::Delete},
    ClassifierCase{"WITH x AS (SELECT 1) DELETE FROM t RETURNING *", K::DeleteReturning},
    ClassifierCase{"WITH x AS (SELECT 1) DELETE FROM t WHERE a = 1 LIMIT 1", K::DeleteLimited},
    ClassifierCase{"WITH x(a) AS (VALUES(1)) DELETE FROM t WHERE a IN x", K::Delete},
    ClassifierCase{"WITH RECURSIVE x AS (SELECT 1 UNION SELECT 2), y AS (SELECT 3) DELETE FROM t", K::Delete},
    ClassifierCase{"WITH x AS (SELECT 1) INSERT INTO t SELECT a FROM x", K::Insert},
    ClassifierCase{"WITH x AS (SELECT 1) REPLACE INTO t SELECT a FROM x", K::Insert},
    ClassifierCase{"WITH x AS (SELECT 1) UPDATE t SET b = 1", K::Update},
    ClassifierCase{"WITH x(a) AS (VALUES(1)) UPDATE t SET b = 1", K::Update},
    ClassifierCase{"WITH \"delete\" AS (SELECT 1) SELECT * FROM \"delete\"", K::Select},
    ClassifierCase{"WITH x AS MATERIALIZED (DELETE FROM t RETURNING a) SELECT 1", K::Select},
    ClassifierCase{"WITH x AS (SELECT 1) VALUES (2)", K::Select},
    ClassifierCase{"with x as (select '\u00e9') delete from t", K::Delete},
    ClassifierCase{"WITH x AS (SELECT ')') DELETE FROM t", K::Delete}));

// The hand-written path for texts without line breaks must agree with the
// compiled patterns on every text, and skipping tests by the first character
// must not change the kind.
TEST(StatementPatternsTest, FastPathsAgreeWithTheFullTests)
{
    using E = StatementPatterns::Engine;
    // Keywords carry their spaces with them, some on both sides, so that random joins often form
    // real clauses. Bare pieces such as X, END or a parenthesis spoil word boundaries, and the
    // tab, no-break space and ideographic space test which white space a pattern accepts. The line
    // break brings in texts of more than one line.
    const std::vector<std::string> segments{
        "SELECT ", "WITH ", "INSERT ", "REPLACE ", " LIMIT ", " RETURNING ", "DELETE FROM ", " DELETE FROM ",
        "ANALYZE", "CREATE ", "TEMP ", "TEMPORARY ", "TABLE ", "TRIGGER ", "VIEW ", ";", " ", "\t", "X", "(",
        "\u00a0", "\n", "\u3000", "UPDATE ", "PRAGMA ", "EXPLAIN ", "END", "BEGIN", "DROP TABLE ", "(",
    };
    // The fixed seed repeats the same texts on every run with one standard library. The standard
    // fixes the output of mt19937 but not that of the distributions, so another library may draw
    // other texts.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<std::size_t> pick(0, segments.size() - 1);
    // The loop below counts down to zero inclusive, so a draw of 0 gives one piece and a draw of 7
    // gives eight; the text is never empty.
    std::uniform_int_distribution<int> length(0, 7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = length(random); i >= 0; --i)
            text += segments[pick(random)];
        // Both engines read this same prepared text, so a difference between them comes from the
        // matching and not from the preparation.
        const ClassificationText upper(text);
        // Adds the random text to each failure of this round, since the comparisons below do not
        // print it themselves.
        SCOPED_TRACE(text);
        // In each pair the first call leaves the choice of path to the helper and the second
        // forces the compiled pattern. A helper that gains a hand-written path should get its own
        // pair here.
        EXPECT_EQ(StatementPatterns::analyze(upper), StatementPatterns::analyze(upper, E::regex));
        EXPECT_EQ(StatementPatterns::createTable(upper), StatementPatterns::createTable(upper, E::regex));
        EXPECT_EQ(StatementPatterns::createTrigger(upper), StatementPatterns::createTrigger(upper, E::regex));
        EXPECT_EQ(StatementPatterns::createView(upper), StatementPatterns::createView(upper, E::regex));
        EXPECT_EQ(StatementPatterns::deletePrefix(upper), StatementPatterns::deletePrefix(upper, E::regex));
        EXPECT_EQ(StatementPatterns::limitedDelete(upper), StatementPatterns::limitedDelete(upper, E::regex));
        EXPECT_EQ(StatementPatterns::insert(upper), StatementPatterns::insert(upper, E::regex));
        EXPECT_EQ(StatementPatterns::insertReturning(upper), StatementPatterns::insertReturning(upper, E::regex));
        EXPECT_EQ(StatementPatterns::selectGroupEnd(upper), StatementPatterns::selectGroupEnd(upper, E::regex));
        // Outside WITH statements, classify answers the first kind whose
        // test accepts the text, whichever tests it skips.
        if (text.rfind("WITH", 0) != 0) {
            // Stands when no matcher accepts the text, which is also what classify answers then.
            StatementKind expected = StatementKind::Unparsed;
            // Table order decides: several matchers may accept one text, and the break keeps the
            // first. Moving an entry in the table can therefore change a kind without any pattern
            // being edited.
            for (const auto &matcher : StatementClassifier::matchers()) {
                if (matcher.matches(upper)) {
                    expected = matcher.kind;
                    break;
                }
            }
            EXPECT_EQ(statementKindName(StatementClassifier::classify(text)->kind()), statementKindName(expected));
        }
        // The checks above are not fatal, so all the differences of one round are reported; then
        // the test ends instead of repeating similar failures over the remaining rounds.
        if (HasFailure())
            return;
    }
}

// Which ROLLBACK statements only roll back to a savepoint.
TEST(StatementClassifierTest, RollbackToSavepoint)
{
    // The false rows mark the limits: TO needs a name after it, has to be a word of its own
    // (ROLLBACKTO and TOO fail), and counts only after ROLLBACK. TRANSACTION with an optional name
    // may stand in between, and the savepoint's name may be quoted. The transaction state in
    // StatementParserTest relies on the same distinction, since a rollback to a savepoint leaves
    // the transaction open.
    const struct {
        std::string text;
        bool toSavepoint;
    } cases[] = {
        {"ROLLBACK", false},
        {"ROLLBACK TRANSACTION", false},
        {"ROLLBACK TRANSACTION t", false},
        {"ROLLBACK TO s", true},
        {"rollback to savepoint s", true},
        {"ROLLBACK TRANSACTION TO SAVEPOINT s", true},
        {"ROLLBACK TRANSACTION t TO s", true},
        {"ROLLBACK TO \"s x\"", true},
        {"ROLLBACK TO", false},
        {"ROLLBACKTO s", false},
        {"ROLLBACK TOO", false},
        {"COMMIT TO s", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatementClassifier::rollsBackToSavepoint(c.text), c.toSavepoint) << c.text;
}

} // namespace
