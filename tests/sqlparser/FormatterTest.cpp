/*
 * Runs SQL texts through DefaultSQLFormatter and compares the complete output, trailing blanks
 * included. The table rows go through formatted(), which converts UTF-8 to UTF-16, formats once
 * and converts back, so one row cannot influence another. The two tests at the end use what a
 * single fresh call cannot show: output that builds up over calls and copies, and the debug
 * message for text that does not parse. That message arrives through a log sink set by a free
 * function, so the test that installs the sink also has to clear it.
 */
#include "sqlparser/DefaultSQLFormatter.h"
#include "sqlparser/SqlParserLog.h"
#include "support/SyntaxColouring.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Uses a new formatter per call because a formatter keeps its earlier output. A result without
// text becomes "<failed>", which no row expects, so a formatting error shows up as an ordinary
// mismatch instead of an exception.
std::string formatted(std::string_view sql)
{
    DefaultSQLFormatter formatter(SyntaxColouring::utf16(sql));
    auto result = formatter.format();
    const auto *text = std::get_if<std::u16string>(&result);
    return text != nullptr ? SyntaxColouring::utf8(*text) : "<failed>";
}

// The name becomes part of the GoogleTest name, so it must be unique within its suite and hold
// only letters, digits and underscores.
struct FormatCase {
    const char *name;
    const char *sql;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const FormatCase &formatCase, std::ostream *stream)
{
    *stream << formatCase.name;
}

class DefaultSQLFormatterTest : public testing::TestWithParam<FormatCase> {};

} // namespace

TEST_P(DefaultSQLFormatterTest, LaysOutTheText)
{
    EXPECT_EQ(formatted(GetParam().sql), GetParam().expected);
}

// Names and types are padded to the longest of their column, plus one separating blank. In
// typeSizesCountAndConstraintsAreCopiedWhole the widest type, DECIMAL(10, 2), has 14 characters
// and VARCHAR(10) has 11, so four blanks follow the latter even though no constraint comes after
// it. A missing type gets no padding, and a name written as a string literal does not widen the
// name column.
INSTANTIATE_TEST_SUITE_P(
    TableLayouts, DefaultSQLFormatterTest,
    testing::Values(
        FormatCase{"storedTableIsAligned",
                   "CREATE TABLE person (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL,\n  UNIQUE (name)\n)",
                   "CREATE TABLE person (\n    id   INTEGER PRIMARY KEY,\n    name TEXT    NOT NULL,\n"
                   "    UNIQUE (name)\n)"},
        FormatCase{"tableOptionFollowsTheParenthesis", "CREATE TABLE kv(k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID;",
                   "CREATE TABLE kv (\n    k TEXT PRIMARY KEY,\n    v BLOB \n)WITHOUT ROWID ;"},
        FormatCase{"typeSizesCountAndConstraintsAreCopiedWhole",
                   "CREATE TABLE t (a VARCHAR(10), b DECIMAL(10, 2) CHECK (b > 0), FOREIGN KEY (a) REFERENCES u(x))",
                   "CREATE TABLE t (\n    a VARCHAR(10)    ,\n    b DECIMAL(10, 2) CHECK (b > 0),\n"
                   "    FOREIGN KEY (a) REFERENCES u(x)\n)"},
        FormatCase{"severalTableOptions", "CREATE TABLE s (a INT) STRICT, WITHOUT ROWID",
                   "CREATE TABLE s (\n    a INT \n)STRICT ,\nWITHOUT ROWID "},
        FormatCase{"columnWithoutType", "CREATE TABLE t (a, bb INTEGER NOT NULL, c PRIMARY KEY)",
                   "CREATE TABLE t (\n    a  ,\n    bb INTEGER NOT NULL,\n    c  PRIMARY KEY\n)"},
        FormatCase{"stringColumnNameIsNotPadded", "CREATE TABLE t ('my col' TEXT, id INT)",
                   "CREATE TABLE t (\n    'my col' TEXT ,\n    id INT  \n)"},
        FormatCase{"twoTables", "CREATE TABLE a(x); CREATE TABLE b(y)",
                   "CREATE TABLE a (\n    x \n);CREATE TABLE b (\n    y \n)"},
        FormatCase{"asSelectGetsOneSpace", "CREATE TABLE t2 AS SELECT a, b FROM t1",
                   "CREATE TABLE t2 AS SELECT a, b FROM t1 "},
        FormatCase{"temporaryIfNotExistsAndSchema", "create temp table if not exists main.t(a int)",
                   "create temp table if not exists main.t (\n    a int \n)"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// Outside CREATE TABLE nothing is aligned: runs of white space shrink to one blank and the blank
// after a separating semicolon goes. White space includes U+00A0, U+2028, U+0085 and the vertical
// tab.
INSTANTIATE_TEST_SUITE_P(
    OtherStatements, DefaultSQLFormatterTest,
    testing::Values(FormatCase{"selectsLoseTheirSeparatingSpace", "SELECT 1; SELECT 2", "SELECT 1;SELECT 2"},
                    FormatCase{"virtualTableIsCollapsedOnly", "CREATE VIRTUAL TABLE docs USING fts5(title,   body)",
                               "CREATE VIRTUAL TABLE docs USING fts5(title, body)"},
                    FormatCase{"explainYieldsItsPrefix", "EXPLAIN CREATE TABLE t(a)", "EXPLAIN"},
                    FormatCase{"emptyText", "", ""},
                    FormatCase{"whiteSpaceOnly", " \t\n  \r\n", ""},
                    FormatCase{"unicodeWhiteSpaceCollapses", "SELECT\u00a0\u2028 1", "SELECT 1"},
                    FormatCase{"verticalTabAndNextLineCollapse", "CREATE TABLE t (a\vINT,\u0085b TEXT)",
                               "CREATE TABLE t (\n    a INT  ,\n    b TEXT \n)"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// Literals, quoted names and comments keep their white space; a line comment
// ends its line instead of swallowing the rest of the statement.
INSTANTIATE_TEST_SUITE_P(
    LiteralsAndComments, DefaultSQLFormatterTest,
    testing::Values(
        FormatCase{"stringLiteralKeepsItsBlanks", "CREATE TABLE t (a TEXT DEFAULT 'a   b')",
                   "CREATE TABLE t (\n    a TEXT DEFAULT 'a   b'\n)"},
        FormatCase{"quotedNamesKeepTheirBlanks", "CREATE TABLE \"my  table\" ([a  b] TEXT, `c\td` INT)",
                   "CREATE TABLE \"my  table\" (\n    [a  b] TEXT ,\n    `c\td`  INT  \n)"},
        FormatCase{"doubledQuoteStaysInsideTheLiteral", "SELECT 'it''s   ok',   'x'", "SELECT 'it''s   ok', 'x'"},
        FormatCase{"lineCommentsEndTheirLines",
                   "CREATE TABLE t (\n  id INTEGER, -- the   key\n  name TEXT -- shown\n)",
                   "CREATE TABLE t (\n    id   INTEGER ,\n    -- the   key\n    name TEXT    -- shown\n)"},
        FormatCase{"lineCommentInsideACopiedStatement", "SELECT a, -- first\n   b FROM t",
                   "SELECT a, -- first\nb FROM t"},
        FormatCase{"blockCommentKeepsItsBlanks", "CREATE TABLE t (a INT /* x    y */, b INT)",
                   "CREATE TABLE t (\n    a INT /* x    y */ ,\n    b INT \n)"},
        FormatCase{"commentsBetweenStatementsAreCopied", "SELECT 1; /* one */ -- two\nSELECT 2",
                   "SELECT 1;/* one */ -- two\nSELECT 2"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// The order of the calls matters, as each expectation holds one rendering more than the one
// before.
TEST(DefaultSQLFormatterOutputTest, FormattingTwiceAppendsASecondRendering)
{
    DefaultSQLFormatter formatter(u"CREATE TABLE a(x)");
    const std::u16string once = u"CREATE TABLE a (\n    x \n)";
    EXPECT_EQ(std::get<std::u16string>(formatter.format()), once);
    EXPECT_EQ(std::get<std::u16string>(formatter.format()), once + once);
    // Copies share the output.
    DefaultSQLFormatter copy = formatter;
    // The copy's first call yields three renderings, so it continues from the two the original had
    // written.
    EXPECT_EQ(std::get<std::u16string>(copy.format()), once + once + once);
}

TEST(DefaultSQLFormatterOutputTest, TextThatDoesNotParseIsCopiedAndReported)
{
    std::vector<std::string> messages;
    // The sink refers to the local vector, so it must be gone before the vector is. Filtering by
    // level and category keeps other parser messages out of the count.
    setSqlParserLogSink([&messages](SqlParserLogLevel level, std::string_view category, std::string_view message) {
        if (level == SqlParserLogLevel::debug && category == sqlParserFormatterCategory) {
            messages.emplace_back(message);
        }
    });
    const std::string output = formatted("SELECT 1; ^^ 'x\"y'");
    // Cleared before the checks, because a failing ASSERT leaves the function at once and would
    // leave a dangling reference behind.
    setSqlParserLogSink({});
    EXPECT_EQ(output, "SELECT 1;^^ 'x\"y'");
    ASSERT_EQ(messages.size(), 1u);
    // The message is one double-quoted string: the rejected text stands in single quotes inside
    // it, and quotes of both kinds are escaped with a backslash.
    EXPECT_EQ(messages.front(), "\"Found ERROR: \\'^^ \\'x\\\"y\\'\\'\"");
}
