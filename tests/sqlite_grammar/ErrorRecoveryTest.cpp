#include "support/SyntaxTree.h"
#include "support/TreeCase.h"

#include <gtest/gtest.h>

// Text the grammar rejects still yields a tree: the runtime's error recovery
// wraps what it cannot place in ERROR nodes (shown with their text) and
// inserts missing tokens, and the rest of the text keeps its nodes.

namespace {

class Rejected : public testing::TestWithParam<TreeCase>
{
};

TEST_P(Rejected, RecoversWithErrorNodes)
{
    const SyntaxTree tree(GetParam().sql);
    EXPECT_TRUE(tree.hasError());
    EXPECT_EQ(tree.leaves(), GetParam().expected);
}

const TreeCase rejected[] = {
    // Characters that begin no token outside literals and comments.
    {"SELECT 1 ^ 2",
     "SELECT[SELECT] ERROR[1 ^] numeric_literal[2]"},
    {"SELECT a \\ b",
     "SELECT[SELECT] identifier[a] ERROR[\\ b]"},
    {"SELECT {a}",
     "ERROR[SELECT {a}]"},
    {"SELECT 1 \v 2",
     "SELECT[SELECT] ERROR[1 \v] numeric_literal[2]"},
    {"SELECT x FROM t WHERE a !b",
     "SELECT[SELECT] identifier[x] FROM[FROM] identifier[t] WHERE[WHERE] identifier[a] ERROR[!b]"},
    // A letter outside ASCII never spells a keyword letter.
    {"ſELECT 1",
     "ERROR[ſELECT 1]"},
    // Words that are neither an admitted keyword nor a name where they stand.
    {"CREATE DELETE",
     "ERROR[CREATE DELETE]"},
    {"SELECT a FROM t ORDER BY a descx",
     "SELECT[SELECT] identifier[a] FROM[FROM] identifier[t] ORDER[ORDER] BY[BY] identifier[a] ERROR[descx]"},
    {"BEGIN TRANSACTIONS",
     "BEGIN[BEGIN] ERROR[TRANSACTIONS]"},
    {"INSERT INTO t VALUES (1) ON CONFLICT DO NOTHIN",
     "INSERT[INSERT] INTO[INTO] identifier[t] VALUES[VALUES] ( numeric_literal[1] ) ERROR[ON CONFLICT DO NOTHIN]"},
    {"INSERT INTO t VALUES (1) ON CONFLICT DO NOTHINGS",
     "INSERT[INSERT] INTO[INTO] identifier[t] VALUES[VALUES] ( numeric_literal[1] ) ERROR[ON CONFLICT DO NOTHINGS]"},
    // Forms and clause orders the grammar does not have.
    {"SELECT a FROM a AS x OUTER JOIN b",
     "SELECT[SELECT] identifier[a] FROM[FROM] identifier[a] AS[AS] identifier[x] ERROR[OUTER] JOIN[JOIN] identifier[b]"},
    {"DELETE t",
     "ERROR[DELETE t]"},
    {"SELECT 1 ORDER BY 1 UNION SELECT 2",
     "ERROR[SELECT 1 ORDER BY 1 UNION] SELECT[SELECT] numeric_literal[2]"},
    {"CREATE TABLE t (a, CHECK (a), b)",
     "CREATE[CREATE] TABLE[TABLE] identifier[t] ( identifier[a] , CHECK[CHECK] ( identifier[a] ) ERROR[, b] )"},
    {"CREATE TABLE t AS SELECT 1 AS x STRICT",
     "CREATE[CREATE] TABLE[TABLE] identifier[t] AS[AS] SELECT[SELECT] numeric_literal[1] AS[AS] identifier[x] ERROR[STRICT]"},
    {"SELECT CASE a END",
     "ERROR[SELECT CASE a] END[END]"},
    {"INSERT INTO t DEFAULT VALUES ON CONFLICT DO NOTHING",
     "INSERT[INSERT] INTO[INTO] identifier[t] DEFAULT[DEFAULT] VALUES[VALUES] ERROR[ON CONFLICT DO NOTHING]"},
    {"CREATE TRIGGER tr INSERT ON t BEGIN DROP TABLE u; END",
     "ERROR[CREATE TRIGGER tr INSERT ON t BEGIN DROP TABLE u] ; END[END]"},
    {"SELECT f() OVER w FILTER (WHERE x)",
     "SELECT[SELECT] identifier[f] ( ) OVER[OVER] identifier[w] identifier[FILTER] ERROR[(] WHERE[WHERE] identifier[x] ERROR[)]"},
    {"SELECT 'f'(1)",
     "SELECT[SELECT] ERROR['f'] ( numeric_literal[1] )"},
    {"EXPLAIN EXPLAIN SELECT 1",
     "EXPLAIN[EXPLAIN] ERROR[EXPLAIN] SELECT[SELECT] numeric_literal[1]"},
    {"UPDATE t u SET a = 1",
     "UPDATE[UPDATE] identifier[t] ERROR[u] SET[SET] identifier[a] = numeric_literal[1]"},
    // As in SQLite, an ON after a joined table begins its join constraint,
    // so an upsert needs the constraint or a WHERE clause before it.
    {"INSERT INTO t SELECT * FROM a JOIN b ON CONFLICT DO NOTHING",
     "INSERT[INSERT] INTO[INTO] identifier[t] SELECT[SELECT] * FROM[FROM] identifier[a] JOIN[JOIN] identifier[b] ON[ON] identifier[CONFLICT] ERROR[DO NOTHING]"},
    // An unterminated literal or name runs to the end of the text.
    {"SELECT 'abc",
     "SELECT[SELECT] string_literal['abc]"},
};

INSTANTIATE_TEST_SUITE_P(Texts, Rejected, testing::ValuesIn(rejected), treeCaseName);

TEST(Rejected, UnterminatedLiteralsGetAMissingDelimiter)
{
    EXPECT_EQ(SyntaxTree("SELECT 'abc").fullTree(),
              "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (string_literal (MISSING ')))))");
    EXPECT_EQ(SyntaxTree("SELECT [a b").fullTree(),
              "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier (MISSING ]))))))");
}

} // namespace
