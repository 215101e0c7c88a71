/*
 * Parses SQL that the grammar accepts and compares the printed tree with an expected string. A
 * single parameterised test does the work, fed by separate tables for the basic shapes, for schema
 * and maintenance statements, and for queries with their expressions. Each entry pairs a text with
 * its tree, and the macros at the end turn the entries into test cases. A change to a rule's
 * structure therefore shows up in the entries that use it, and their strings have to change along
 * with the code that walks such trees.
 */
#include "support/SyntaxTree.h"
#include "support/TreeCase.h"

#include <gtest/gtest.h>

// Whole trees, anonymous tokens and fields included, as the highlighter, the
// DDL formatter and the statement lookup walk them.

namespace {

// Adds no state of its own; it gives the parameterised test a suite name and the type of its
// parameter. Googletest builds a new object for each case, so nothing carries over from one text
// to the next. A new entry in one of the tables becomes a case without further code, but it must
// be SQL that parses without errors, because the test body demands that of its input.
class StatementTree : public testing::TestWithParam<TreeCase>
{
};

// In the expected strings parentheses enclose a named node, quotation marks an anonymous token,
// and a word with a colon is the field of the node after it. Expressions are flat: SELECT a + 1
// gives a select_stmt whose children are SELECT, column_name, "+" and numeric_literal, side by
// side. No node groups the operands, so code that walks a tree cannot read precedence from it.
// Calls and CASE are flat too: f() OVER w puts function_name, the two parentheses and over_clause
// next to each other.
TEST_P(StatementTree, ParsesToTheExpectedTree)
{
    // Texts without a statement are valid input: an empty text and one of blanks alone both give a
    // bare sql_stmt_list, and ";;" gives two ";" tokens without a sql_stmt. Semicolons therefore
    // do not count statements. In ";SELECT 1;;SELECT 2;" there are four of them around two
    // sql_stmt nodes, all children of the root, and a semicolon is never part of the sql_stmt
    // before it.
    const SyntaxTree tree(GetParam().sql);
    EXPECT_EQ(tree.fullTree(), GetParam().expected);
    // The parser returns a tree even for text it rejects, with the trouble marked inside it. An
    // expected string copied from such a tree would satisfy the comparison above, so this check
    // keeps broken SQL out of the tables. Both checks are expectations rather than assertions, so
    // a case that fails the first still reports whether the parser met an error, which tells a
    // changed tree shape from a text no longer accepted.
    EXPECT_FALSE(tree.hasError());
}

// The root, the statement wrapper, fields, extras and flat expressions.
const TreeCase shapes[] = {
    {"",
     "(sql_stmt_list)"},
    {"   \n\t",
     "(sql_stmt_list)"},
    {";;",
     "(sql_stmt_list \";\" \";\")"},
    {"-- only a comment",
     "(sql_stmt_list (comment))"},
    {"/* block */ SELECT 1 -- trailing",
     "(sql_stmt_list (comment) (sql_stmt (select_stmt (SELECT) (numeric_literal))) (comment))"},
    {"SELECT 1",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (numeric_literal))))"},
    {"EXPLAIN QUERY PLAN SELECT 1",
     "(sql_stmt_list (sql_stmt (explain_query_plan explain: (EXPLAIN) query_plan: (QUERY) query_plan: (PLAN)) (select_stmt (SELECT) (numeric_literal))))"},
    {"PRAGMA main.cache_size",
     "(sql_stmt_list (sql_stmt (pragma_stmt (PRAGMA) (schema_pragma_name name: (schema_name (identifier)) name: \".\" name: (pragma_name (identifier))))))"},
    {"CREATE TABLE t (a VARCHAR(10))",
     "(sql_stmt_list (sql_stmt (create_table_stmt (CREATE) (TABLE) (schema_object_name (object_name (identifier))) \"(\" (column_def (identifier) (type_name name: (identifier) \"(\" (signed_number (numeric_literal)) \")\")) \")\")))"},
    {"SELECT a + 1",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier)) \"+\" (numeric_literal))))"},
    {";SELECT 1;;SELECT 2;",
     "(sql_stmt_list \";\" (sql_stmt (select_stmt (SELECT) (numeric_literal))) \";\" \";\" (sql_stmt (select_stmt (SELECT) (numeric_literal))) \";\")"},
    {"CREATE TRIGGER tr BEFORE INSERT ON t BEGIN SELECT RAISE(ROLLBACK, 'no'); INSERT INTO u VALUES (new.a); END; SELECT 1",
     "(sql_stmt_list (sql_stmt (create_trigger_stmt (CREATE) (TRIGGER) (schema_object_name (object_name (identifier))) (BEFORE) (INSERT) (ON) (schema_object_name (object_name (identifier))) (BEGIN) (select_stmt (SELECT) (raise_function (RAISE) \"(\" (ROLLBACK) \",\" (error_message (string_literal \"'\")) \")\")) \";\" (insert_stmt (INSERT) (INTO) (schema_object_name (object_name (identifier))) (select_stmt (VALUES) \"(\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \")\")) \";\" (END))) \";\" (sql_stmt (select_stmt (SELECT) (numeric_literal))))"},
};

// Every statement kind outside queries and data changes, with its clauses.
const TreeCase schemaAndMaintenance[] = {
    {"EXPLAIN DELETE FROM t",
     "(sql_stmt_list (sql_stmt (explain_query_plan explain: (EXPLAIN)) (delete_stmt (DELETE) (FROM) (qualified_table_name (schema_object_name (object_name (identifier)))))))"},
    {"PRAGMA foreign_keys = ON",
     "(sql_stmt_list (sql_stmt (pragma_stmt (PRAGMA) (schema_pragma_name name: (pragma_name (identifier))) \"=\" (pragma_value (identifier)))))"},
    {"PRAGMA table_info('t')",
     "(sql_stmt_list (sql_stmt (pragma_stmt (PRAGMA) (schema_pragma_name name: (pragma_name (identifier))) \"(\" (pragma_value (string_literal \"'\")) \")\")))"},
    {"PRAGMA cache_size = -2000",
     "(sql_stmt_list (sql_stmt (pragma_stmt (PRAGMA) (schema_pragma_name name: (pragma_name (identifier))) \"=\" (pragma_value (signed_number \"-\" (numeric_literal))))))"},
    {"CREATE TABLE IF NOT EXISTS main.t (a INTEGER PRIMARY KEY NOT NULL DEFAULT 0, b, c DECIMAL(10, 2) CONSTRAINT c1 NOT NULL, UNIQUE (a), FOREIGN KEY (b) REFERENCES u (x) ON DELETE CASCADE) STRICT, WITHOUT ROWID",
     "(sql_stmt_list (sql_stmt (create_table_stmt (CREATE) (TABLE) (IF) (NOT) (EXISTS) (schema_object_name (schema_name (identifier)) \".\" (object_name (identifier))) \"(\" (column_def (identifier) (type_name name: (identifier)) (column_constraint (PRIMARY) (KEY)) (column_constraint (NOT) (NULL)) (column_constraint (DEFAULT) (numeric_literal))) \",\" (column_def (identifier)) \",\" (column_def (identifier) (type_name name: (identifier) \"(\" (signed_number (numeric_literal)) \",\" (signed_number (numeric_literal)) \")\") (column_constraint (CONSTRAINT) (identifier) (NOT) (NULL))) \",\" (table_constraint (UNIQUE) \"(\" (indexed_column (column_name (identifier))) \")\") \",\" (table_constraint (FOREIGN) (KEY) \"(\" (identifier) \")\" (foreign_key_clause (REFERENCES) (identifier) \"(\" (identifier) \")\" (ON) (DELETE) (CASCADE))) \")\" (STRICT) \",\" (WITHOUT) (ROWID))))"},
    {"CREATE TEMP TABLE t AS SELECT 1",
     "(sql_stmt_list (sql_stmt (create_table_stmt (CREATE) (TEMP) (TABLE) (schema_object_name (object_name (identifier))) (AS) (select_stmt (SELECT) (numeric_literal)))))"},
    {"CREATE TABLE t (a UNSIGNED BIG INT REFERENCES u NOT NULL, b REFERENCES u NOT DEFERRABLE INITIALLY DEFERRED, c INT GENERATED ALWAYS AS (a + 1) STORED, d AS (1) VIRTUAL, e TEXT COLLATE nocase CHECK (e <> ''))",
     "(sql_stmt_list (sql_stmt (create_table_stmt (CREATE) (TABLE) (schema_object_name (object_name (identifier))) \"(\" (column_def (identifier) (type_name name: (identifier) (identifier) (identifier)) (column_constraint (foreign_key_clause (REFERENCES) (identifier))) (column_constraint (NOT) (NULL))) \",\" (column_def (identifier) (column_constraint (foreign_key_clause (REFERENCES) (identifier) (NOT) (DEFERRABLE) (INITIALLY) (DEFERRED)))) \",\" (column_def (identifier) (type_name name: (identifier)) (column_constraint (GENERATED) (ALWAYS) (AS) \"(\" (column_name (identifier)) \"+\" (numeric_literal) \")\" (STORED))) \",\" (column_def (identifier) (column_constraint (AS) \"(\" (numeric_literal) \")\" (VIRTUAL))) \",\" (column_def (identifier) (type_name name: (identifier)) (column_constraint (COLLATE) (collation_name (identifier))) (column_constraint (CHECK) \"(\" (column_name (identifier)) \"<>\" (string_literal \"'\") \")\")) \")\")))"},
    {"CREATE VIRTUAL TABLE v USING fts5(a, b)",
     "(sql_stmt_list (sql_stmt (create_virtual_table_stmt (CREATE) (VIRTUAL) (TABLE) (schema_object_name (object_name (identifier))) (USING) (identifier) \"(\" (module_argument (identifier)) \",\" (module_argument (identifier)) \")\")))"},
    {"CREATE UNIQUE INDEX IF NOT EXISTS i ON t (a DESC, b) WHERE a > 0",
     "(sql_stmt_list (sql_stmt (create_index_stmt (CREATE) (UNIQUE) (INDEX) (IF) (NOT) (EXISTS) (schema_object_name (object_name (identifier))) (ON) (object_name (identifier)) \"(\" (indexed_column (column_name (identifier)) (DESC)) \",\" (indexed_column (column_name (identifier))) \")\" (where_clause (WHERE) (column_name (identifier)) \">\" (numeric_literal)))))"},
    {"CREATE TRIGGER tr AFTER UPDATE OF a, b ON t FOR EACH ROW WHEN new.a > 0 BEGIN UPDATE u SET x = 1; DELETE FROM v; END",
     "(sql_stmt_list (sql_stmt (create_trigger_stmt (CREATE) (TRIGGER) (schema_object_name (object_name (identifier))) (AFTER) (UPDATE) (OF) (identifier) \",\" (identifier) (ON) (schema_object_name (object_name (identifier))) (FOR) (EACH) (ROW) (WHEN) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \">\" (numeric_literal) (BEGIN) (update_stmt (UPDATE) (qualified_table_name (schema_object_name (object_name (identifier)))) (SET) (identifier) \"=\" (numeric_literal)) \";\" (delete_stmt (DELETE) (FROM) (qualified_table_name (schema_object_name (object_name (identifier))))) \";\" (END))))"},
    {"CREATE VIEW v (a, b) AS SELECT 1, 2",
     "(sql_stmt_list (sql_stmt (create_view_stmt (CREATE) (VIEW) (schema_object_name (object_name (identifier))) \"(\" (identifier) \",\" (identifier) \")\" (AS) (select_stmt (SELECT) (numeric_literal) \",\" (numeric_literal)))))"},
    {"ALTER TABLE t RENAME TO u",
     "(sql_stmt_list (sql_stmt (alter_table_stmt (ALTER) (TABLE) (schema_object_name (object_name (identifier))) (RENAME) (TO) (identifier))))"},
    {"ALTER TABLE t RENAME COLUMN a TO b",
     "(sql_stmt_list (sql_stmt (alter_table_stmt (ALTER) (TABLE) (schema_object_name (object_name (identifier))) (RENAME) (COLUMN) (identifier) (TO) (identifier))))"},
    {"ALTER TABLE t ADD COLUMN c INT",
     "(sql_stmt_list (sql_stmt (alter_table_stmt (ALTER) (TABLE) (schema_object_name (object_name (identifier))) (ADD) (COLUMN) (column_def (identifier) (type_name name: (identifier))))))"},
    {"ALTER TABLE t DROP c",
     "(sql_stmt_list (sql_stmt (alter_table_stmt (ALTER) (TABLE) (schema_object_name (object_name (identifier))) (DROP) (identifier))))"},
    {"ANALYZE main.t",
     "(sql_stmt_list (sql_stmt (analyze_stmt (ANALYZE) (schema_object_name (schema_name (identifier)) \".\" (object_name (identifier))))))"},
    {"ATTACH DATABASE 'f.db' AS aux",
     "(sql_stmt_list (sql_stmt (attach_stmt (ATTACH) (DATABASE) (string_literal \"'\") (AS) (schema_name (identifier)))))"},
    {"DETACH aux",
     "(sql_stmt_list (sql_stmt (detach_stmt (DETACH) (schema_name (identifier)))))"},
    {"BEGIN IMMEDIATE TRANSACTION",
     "(sql_stmt_list (sql_stmt (begin_stmt (BEGIN) (IMMEDIATE) (TRANSACTION))))"},
    {"COMMIT TRANSACTION t",
     "(sql_stmt_list (sql_stmt (commit_stmt (COMMIT) (TRANSACTION) (identifier))))"},
    {"END",
     "(sql_stmt_list (sql_stmt (commit_stmt (END))))"},
    {"ROLLBACK TRANSACTION t TO SAVEPOINT s",
     "(sql_stmt_list (sql_stmt (rollback_stmt (ROLLBACK) (TRANSACTION) (identifier) (TO) (SAVEPOINT) (identifier))))"},
    {"ROLLBACK TO s",
     "(sql_stmt_list (sql_stmt (rollback_stmt (ROLLBACK) (TO) (identifier))))"},
    {"SAVEPOINT s",
     "(sql_stmt_list (sql_stmt (savepoint_stmt (SAVEPOINT) (identifier))))"},
    {"RELEASE SAVEPOINT s",
     "(sql_stmt_list (sql_stmt (release_stmt (RELEASE) (SAVEPOINT) (identifier))))"},
    {"DROP TABLE IF EXISTS main.t",
     "(sql_stmt_list (sql_stmt (drop_table_stmt (DROP) (TABLE) (IF) (EXISTS) (schema_object_name (schema_name (identifier)) \".\" (object_name (identifier))))))"},
    {"DROP INDEX i",
     "(sql_stmt_list (sql_stmt (drop_index_stmt (DROP) (INDEX) (schema_object_name (object_name (identifier))))))"},
    {"DROP VIEW v",
     "(sql_stmt_list (sql_stmt (drop_view_stmt (DROP) (VIEW) (schema_object_name (object_name (identifier))))))"},
    {"DROP TRIGGER tr",
     "(sql_stmt_list (sql_stmt (drop_trigger_stmt (DROP) (TRIGGER) (schema_object_name (object_name (identifier))))))"},
    {"REINDEX t",
     "(sql_stmt_list (sql_stmt (reindex_stmt (REINDEX) (schema_object_name (object_name (identifier))))))"},
    {"VACUUM main INTO 'backup.db'",
     "(sql_stmt_list (sql_stmt (vacuum_stmt (VACUUM) (identifier) (INTO) (filename (string_literal \"'\")))))"},
    {"CREATE VIRTUAL TABLE d USING fts5(body, content='t', tokenize='porter unicode61')",
     "(sql_stmt_list (sql_stmt (create_virtual_table_stmt (CREATE) (VIRTUAL) (TABLE) (schema_object_name (object_name (identifier))) (USING) (identifier) \"(\" (module_argument (identifier)) \",\" (module_argument (identifier) \"=\" (string_literal \"'\")) \",\" (module_argument (identifier) \"=\" (string_literal \"'\")) \")\")))"},
    {"CREATE VIRTUAL TABLE v USING m(a INTEGER PRIMARY KEY, f(x, (y, z)), , -1)",
     "(sql_stmt_list (sql_stmt (create_virtual_table_stmt (CREATE) (VIRTUAL) (TABLE) (schema_object_name (object_name (identifier))) (USING) (identifier) \"(\" (module_argument (identifier) (identifier) (identifier) (identifier)) \",\" (module_argument (identifier) \"(\" (module_argument (identifier)) \",\" (module_argument \"(\" (module_argument (identifier)) \",\" (module_argument (identifier)) \")\") \")\") \",\" \",\" (module_argument \"-\" (numeric_literal)) \")\")))"},
    {"CREATE TABLE t (a DEFAULT \"x\", b DEFAULT abc)",
     "(sql_stmt_list (sql_stmt (create_table_stmt (CREATE) (TABLE) (schema_object_name (object_name (identifier))) \"(\" (column_def (identifier) (column_constraint (DEFAULT) (identifier \"\"\"))) \",\" (column_def (identifier) (column_constraint (DEFAULT) (identifier))) \")\")))"},
    {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO u SELECT a.x FROM a JOIN b ON a.x = b.x; END",
     "(sql_stmt_list (sql_stmt (create_trigger_stmt (CREATE) (TRIGGER) (schema_object_name (object_name (identifier))) (AFTER) (INSERT) (ON) (schema_object_name (object_name (identifier))) (BEGIN) (insert_stmt (INSERT) (INTO) (schema_object_name (object_name (identifier))) (select_stmt (SELECT) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_constraint (ON) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \"=\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier))))))) \";\" (END))))"},
};

// Queries and data changes with their clauses, and expression forms.
const TreeCase queriesAndExpressions[] = {
    {"WITH RECURSIVE c(n) AS (SELECT 1) SELECT n FROM c",
     "(sql_stmt_list (sql_stmt (select_stmt (with_clause (WITH) (RECURSIVE) (common_table_expression (identifier) \"(\" (identifier) \")\" (AS) \"(\" (select_stmt (SELECT) (numeric_literal)) \")\")) (SELECT) (column_name (identifier)) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))))))"},
    {"WITH c AS NOT MATERIALIZED (SELECT 1) SELECT * FROM c",
     "(sql_stmt_list (sql_stmt (select_stmt (with_clause (WITH) (common_table_expression (identifier) (AS) (NOT) (MATERIALIZED) \"(\" (select_stmt (SELECT) (numeric_literal)) \")\")) (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))))))"},
    {"SELECT 1 UNION ALL SELECT 2 ORDER BY 1 LIMIT 3",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (numeric_literal) (UNION) (ALL) (SELECT) (numeric_literal) (order_by_clause (ORDER) (BY) (ordering_term (numeric_literal))) (limit_clause (LIMIT) (numeric_literal)))))"},
    {"VALUES (1, 2), (3, 4)",
     "(sql_stmt_list (sql_stmt (select_stmt (VALUES) \"(\" (numeric_literal) \",\" (numeric_literal) \")\" \",\" \"(\" (numeric_literal) \",\" (numeric_literal) \")\")))"},
    {"SELECT DISTINCT t.*, a AS x, b y FROM t AS u NATURAL LEFT OUTER JOIN v USING (id) WHERE a = 1 AND b IN (2, 3) GROUP BY a HAVING count(*) > 1 WINDOW w AS (PARTITION BY a)",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (DISTINCT) (identifier) \".\" \"*\" \",\" (column_name (identifier)) (AS) (identifier) \",\" (column_name (identifier)) (identifier) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))) (AS) (identifier)) (join_operator (NATURAL) (LEFT) (OUTER) (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_constraint (USING) \"(\" (identifier) \")\")) (where_clause (WHERE) (column_name (identifier)) \"=\" (numeric_literal) (AND) (column_name (identifier)) (IN) \"(\" (numeric_literal) \",\" (numeric_literal) \")\") (group_by_clause (GROUP) (BY) (column_name (identifier)) (HAVING) (function_name (identifier)) \"(\" \"*\" \")\" \">\" (numeric_literal)) (window_clause (WINDOW) (identifier) (AS) (window_defn \"(\" (PARTITION) (BY) (column_name (identifier)) \")\")))))"},
    {"SELECT * FROM a, b CROSS JOIN c INNER JOIN (SELECT 1) s ON s.x = 1 JOIN (d JOIN e) JOIN f(1) AS g",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator \",\") (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (CROSS) (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (INNER) (JOIN)) (table_or_subquery \"(\" (select_stmt (SELECT) (numeric_literal)) \")\" (identifier)) (join_constraint (ON) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \"=\" (numeric_literal)) (join_operator (JOIN)) (table_or_subquery \"(\" (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) \")\") (join_operator (JOIN)) (table_or_subquery (schema_table_function_name (schema_object_name (object_name (identifier)))) \"(\" (numeric_literal) \")\" (AS) (identifier))))))"},
    {"SELECT * FROM t INDEXED BY i, u NOT INDEXED",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))) (INDEXED) (BY) (object_name (identifier))) (join_operator \",\") (table_or_subquery (schema_object_name (object_name (identifier))) (NOT) (INDEXED))))))"},
    {"INSERT OR IGNORE INTO t (a, b) VALUES (1, 2), (3, 4) ON CONFLICT (a) DO UPDATE SET b = excluded.b WHERE b > 0 RETURNING *",
     "(sql_stmt_list (sql_stmt (insert_stmt (INSERT) (OR) (IGNORE) (INTO) (schema_object_name (object_name (identifier))) \"(\" (identifier) \",\" (identifier) \")\" (select_stmt (VALUES) \"(\" (numeric_literal) \",\" (numeric_literal) \")\" \",\" \"(\" (numeric_literal) \",\" (numeric_literal) \")\") (upsert_clause (ON) (CONFLICT) \"(\" (indexed_column (column_name (identifier))) \")\" (DO) (UPDATE) (SET) (identifier) \"=\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) (where_clause (WHERE) (column_name (identifier)) \">\" (numeric_literal))) (returning_clause (RETURNING) \"*\"))))"},
    {"REPLACE INTO t DEFAULT VALUES",
     "(sql_stmt_list (sql_stmt (insert_stmt (REPLACE) (INTO) (schema_object_name (object_name (identifier))) (DEFAULT) (VALUES))))"},
    {"INSERT INTO t AS x SELECT * FROM u WHERE true ON CONFLICT DO NOTHING",
     "(sql_stmt_list (sql_stmt (insert_stmt (INSERT) (INTO) (schema_object_name (object_name (identifier))) (AS) (identifier) (select_stmt (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))) (where_clause (WHERE) (TRUE))) (upsert_clause (ON) (CONFLICT) (DO) (NOTHING)))))"},
    {"UPDATE OR FAIL t AS x INDEXED BY i SET (a, b) = (1, 2), c = 3 FROM u WHERE x.id = u.id RETURNING a ORDER BY a LIMIT 1",
     "(sql_stmt_list (sql_stmt (update_stmt (UPDATE) (OR) (FAIL) (qualified_table_name (schema_object_name (object_name (identifier))) (AS) (identifier) (INDEXED) (BY) (object_name (identifier))) (SET) \"(\" (identifier) \",\" (identifier) \")\" \"=\" \"(\" (numeric_literal) \",\" (numeric_literal) \")\" \",\" (identifier) \"=\" (numeric_literal) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))) (where_clause (WHERE) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \"=\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier)))) (returning_clause (RETURNING) (column_name (identifier))) (order_by_clause (ORDER) (BY) (ordering_term (column_name (identifier)))) (limit_clause (LIMIT) (numeric_literal)))))"},
    {"DELETE FROM t WHERE x RETURNING * ORDER BY y LIMIT 1 OFFSET 2",
     "(sql_stmt_list (sql_stmt (delete_stmt (DELETE) (FROM) (qualified_table_name (schema_object_name (object_name (identifier)))) (where_clause (WHERE) (column_name (identifier))) (returning_clause (RETURNING) \"*\") (order_by_clause (ORDER) (BY) (ordering_term (column_name (identifier)))) (limit_clause (LIMIT) (numeric_literal) (OFFSET) (numeric_literal)))))"},
    {"SELECT a FROM t LIMIT 1, 2",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier)) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))) (limit_clause (LIMIT) (numeric_literal) \",\" (numeric_literal)))))"},
    {"SELECT count(*) FILTER (WHERE x) OVER (PARTITION BY y ORDER BY z ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW EXCLUDE TIES), f() OVER w FROM t",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (function_name (identifier)) \"(\" \"*\" \")\" (filter_clause (FILTER) \"(\" (WHERE) (column_name (identifier)) \")\") (over_clause (OVER) \"(\" (PARTITION) (BY) (column_name (identifier)) (ORDER) (BY) (ordering_term (column_name (identifier))) (frame_spec (ROWS) (BETWEEN) (UNBOUNDED) (PRECEDING) (AND) (CURRENT) (ROW) (EXCLUDE) (TIES)) \")\") \",\" (function_name (identifier)) \"(\" \")\" (over_clause (OVER) (identifier)) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))))))"},
    {"SELECT sum(a) OVER (w RANGE 1 PRECEDING), sum(b) OVER (GROUPS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING EXCLUDE NO OTHERS)",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (function_name (identifier)) \"(\" (column_name (identifier)) \")\" (over_clause (OVER) \"(\" (identifier) (frame_spec (RANGE) (numeric_literal) (PRECEDING)) \")\") \",\" (function_name (identifier)) \"(\" (column_name (identifier)) \")\" (over_clause (OVER) \"(\" (frame_spec (GROUPS) (BETWEEN) (numeric_literal) (FOLLOWING) (AND) (UNBOUNDED) (FOLLOWING) (EXCLUDE) (NO) (OTHERS)) \")\"))))"},
    {"SELECT CASE x WHEN 1 THEN 2 ELSE 3 END, CASE WHEN a THEN b END, CAST(x AS VARCHAR(10))",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (CASE) (column_name (identifier)) (WHEN) (numeric_literal) (THEN) (numeric_literal) (ELSE) (numeric_literal) (END) \",\" (CASE) (WHEN) (column_name (identifier)) (THEN) (column_name (identifier)) (END) \",\" (CAST) \"(\" (column_name (identifier)) (AS) (type_name name: (identifier) \"(\" (signed_number (numeric_literal)) \")\") \")\")))"},
    {"SELECT RAISE(IGNORE), RAISE(ABORT, 'message')",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (raise_function (RAISE) \"(\" (IGNORE) \")\") \",\" (raise_function (RAISE) \"(\" (ABORT) \",\" (error_message (string_literal \"'\")) \")\"))))"},
    {"SELECT x NOT IN (SELECT 1), x IN (), x IN t(1, 2), x NOT IN main.t, NOT EXISTS (SELECT 1)",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier)) (NOT) (IN) \"(\" (select_stmt (SELECT) (numeric_literal)) \")\" \",\" (column_name (identifier)) (IN) \"(\" \")\" \",\" (column_name (identifier)) (IN) (schema_object_name (object_name (identifier))) \"(\" (numeric_literal) \",\" (numeric_literal) \")\" \",\" (column_name (identifier)) (NOT) (IN) (schema_object_name (schema_name (identifier)) \".\" (object_name (identifier))) \",\" (NOT) (EXISTS) \"(\" (select_stmt (SELECT) (numeric_literal)) \")\")))"},
    {"SELECT a IS NOT NULL, a NOTNULL, a NOT NULL, a ISNULL, b NOT BETWEEN 1 AND 2, c NOT LIKE 'x%' ESCAPE '\\', d IS NOT DISTINCT FROM e",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier)) (IS) (NOT) (NULL) \",\" (column_name (identifier)) (NOTNULL) \",\" (column_name (identifier)) (NOT) (NULL) \",\" (column_name (identifier)) (ISNULL) \",\" (column_name (identifier)) (NOT) (BETWEEN) (numeric_literal) (AND) (numeric_literal) \",\" (column_name (identifier)) (NOT) (LIKE) (string_literal \"'\") (ESCAPE) (string_literal \"'\") \",\" (column_name (identifier)) (IS) (NOT) (DISTINCT) (FROM) (column_name (identifier)))))"},
    {"SELECT main.t.c, t.c, ?1, :name, x'0A', -1, ~a, f(DISTINCT a, b), a COLLATE nocase, a || b -> c ->> d",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (schema_table_column_name (schema_name (identifier)) \".\" (object_name (identifier)) \".\" (column_name (identifier))) \",\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \",\" (bind_parameter \"?\") \",\" (bind_parameter \":\") \",\" (blob_literal \"'\") \",\" \"-\" (numeric_literal) \",\" \"~\" (column_name (identifier)) \",\" (function_name (identifier)) \"(\" (DISTINCT) (column_name (identifier)) \",\" (column_name (identifier)) \")\" \",\" (column_name (identifier)) (COLLATE) (collation_name (identifier)) \",\" (column_name (identifier)) \"||\" (column_name (identifier)) \"->\" (column_name (identifier)) \"->>\" (column_name (identifier)))))"},
    {"SELECT a /* c */ + -- line\n 1",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (column_name (identifier)) (comment) \"+\" (comment) (numeric_literal))))"},
    {"SELECT * FROM t RIGHT JOIN u ON t.a = u.a FULL OUTER JOIN v USING (a) NATURAL RIGHT OUTER JOIN w",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (RIGHT) (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_constraint (ON) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \"=\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier)))) (join_operator (FULL) (OUTER) (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_constraint (USING) \"(\" (identifier) \")\") (join_operator (NATURAL) (RIGHT) (OUTER) (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier))))))))"},
    {"INSERT INTO t SELECT a.x FROM a JOIN b ON a.x = b.x ON CONFLICT DO NOTHING",
     "(sql_stmt_list (sql_stmt (insert_stmt (INSERT) (INTO) (schema_object_name (object_name (identifier))) (select_stmt (SELECT) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) (join_constraint (ON) (table_column_name (object_name (identifier)) \".\" (column_name (identifier))) \"=\" (table_column_name (object_name (identifier)) \".\" (column_name (identifier)))))) (upsert_clause (ON) (CONFLICT) (DO) (NOTHING)))))"},
    {"INSERT INTO t VALUES (1) ON CONFLICT (a) DO NOTHING ON CONFLICT DO UPDATE SET b = 2",
     "(sql_stmt_list (sql_stmt (insert_stmt (INSERT) (INTO) (schema_object_name (object_name (identifier))) (select_stmt (VALUES) \"(\" (numeric_literal) \")\") (upsert_clause (ON) (CONFLICT) \"(\" (indexed_column (column_name (identifier))) \")\" (DO) (NOTHING)) (upsert_clause (ON) (CONFLICT) (DO) (UPDATE) (SET) (identifier) \"=\" (numeric_literal)))))"},
    {"SELECT * FROM pragma_table_list(), (a JOIN b) AS x, json_each(y) AS j",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) \"*\" (from_clause (FROM) (table_or_subquery (schema_table_function_name (schema_object_name (object_name (identifier)))) \"(\" \")\") (join_operator \",\") (table_or_subquery \"(\" (table_or_subquery (schema_object_name (object_name (identifier)))) (join_operator (JOIN)) (table_or_subquery (schema_object_name (object_name (identifier)))) \")\" (AS) (identifier)) (join_operator \",\") (table_or_subquery (schema_table_function_name (schema_object_name (object_name (identifier)))) \"(\" (column_name (identifier)) \")\" (AS) (identifier))))))"},
    {"SELECT sum(ALL a), random(ALL) FROM t HAVING count(*) > 1",
     "(sql_stmt_list (sql_stmt (select_stmt (SELECT) (function_name (identifier)) \"(\" (ALL) (column_name (identifier)) \")\" \",\" (function_name (identifier)) \"(\" (ALL) \")\" (from_clause (FROM) (table_or_subquery (schema_object_name (object_name (identifier))))) (group_by_clause (HAVING) (function_name (identifier)) \"(\" \"*\" \")\" \">\" (numeric_literal)))))"},
};

// The trigger entry shows why statements cannot be split at semicolons. The two inside its body
// are children of create_trigger_stmt, and only the one after END belongs to the root and
// separates the trigger from SELECT 1. The statements in the body appear directly as select_stmt
// and insert_stmt, without a sql_stmt around them. Comments before and after a statement are
// children of the root, beside the sql_stmt. The tables are defined above these macros, so they
// are initialised before ValuesIn copies their entries.
INSTANTIATE_TEST_SUITE_P(Shapes, StatementTree, testing::ValuesIn(shapes), treeCaseName);
// Several entries settle where a clause ends. After REFERENCES u, the words NOT NULL start a new
// column_constraint, whereas NOT DEFERRABLE stays within the foreign_key_clause. Arguments of a
// virtual table are loose: a INTEGER PRIMARY KEY becomes four identifiers in one module_argument,
// without keyword nodes, nested parentheses nest further module_argument nodes, and an empty
// argument leaves two commas with no node between them. COMMIT and END both give a commit_stmt, so
// its first child tells which was written.
INSTANTIATE_TEST_SUITE_P(SchemaAndMaintenance, StatementTree, testing::ValuesIn(schemaAndMaintenance), treeCaseName);
// A compound query is one select_stmt: SELECT 1 UNION ALL SELECT 2 ORDER BY 1 LIMIT 3 holds both
// SELECT keywords as siblings, with the order and limit clauses after them. VALUES also forms a
// select_stmt, including inside an insert. HAVING without GROUP BY still yields a group_by_clause,
// which then begins with HAVING. An ON CONFLICT that follows a WHERE clause or a complete join
// constraint starts an upsert_clause, and two in a row give two sibling nodes. A comment inside an
// expression stays among the children of the select_stmt.
INSTANTIATE_TEST_SUITE_P(QueriesAndExpressions, StatementTree, testing::ValuesIn(queriesAndExpressions), treeCaseName);

} // namespace
