// The scanner ends statements exactly where SQLite does: after every
// semicolon that sqlite3_complete reports as ending a complete statement.

#include "sqlparser/StatementParser.h"
#include "sqlparser/StatementParserLexer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The end of every statement that SQLite finds in `sql`, empty ones included:
// the positions after the semicolons at which the text read so far is
// complete. Holds for texts without CREATE TRIGGER, whose bodies SQLite
// keeps whole.
std::vector<std::size_t> sqliteEnds(const std::string &sql)
{
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    for (std::size_t i = sql.find(';'); i != std::string::npos; i = sql.find(';', i + 1)) {
        const std::string piece = sql.substr(start, i + 1 - start);
        if (sqlite3_complete(piece.c_str()) != 0) {
            ends.push_back(i + 1);
            start = i + 1;
        }
    }
    return ends;
}

std::vector<std::size_t> scannerEnds(const std::string &sql)
{
    StatementParser::Lexer lexer(sql, [](const StatementParser::CurrentStatement &) { return true; });
    lexer.scan();
    return lexer.semis();
}

TEST(StatementBoundaryTest, AgreesWithSqliteOnTrickyTexts)
{
    const std::vector<std::string> texts{
        "SELECT 1; SELECT 2;",
        "SELECT ';'; SELECT \";\"; SELECT [;]; SELECT `;`;",
        "SELECT 'it''s;'; SELECT \"a\"\";\"; SELECT `a``;`;",
        "SELECT [a]]; b]; SELECT 1;",
        "SELECT 1 -- ;\n; SELECT 2 /* ; */;",
        "SELECT 1 /*/ ; */; SELECT 2;",
        "SELECT 1 /* ; *; */ ;",
        "SELECT 1 -; SELECT 2 /; SELECT 3 */;",
        "SELECT 1 --; SELECT 2\r\n; SELECT 3 -- ;\r; SELECT 4;",
        "SELECT '\u0301; SELECT 2'; SELECT 3;",
        "SELECT 1;\u0301SELECT 2;",
        "SELECT 1\u0600;SELECT 2;",
        "SELECT 1\u037e SELECT 2;",
        "SELECT \u1fefa;b\u1fef;",
        "SELECT \"\u0301;\"\u0301; SELECT [\u0301;]\u0301;",
        "SELECT '\u00e9;\u65e5'; SELECT \u00e9; SELECT '\xff;'; SELECT \xfe;",
        "SELECT 'a\n;b'; SELECT \"c\r\n;d\";",
        ";;  ; SELECT 1;;",
        "SELECT 'unterminated; SELECT 2;",
        "SELECT 1 /* unterminated; SELECT 2;",
        "SELECT \"unterminated; SELECT 2;",
        std::string(40, ' ') + "SELECT '" + std::string(37, 'x') + "''" + std::string(20, ';') + "';" + std::string(33, '-') + "\n;",
    };
    for (const auto &text : texts)
        EXPECT_EQ(scannerEnds(text), sqliteEnds(text)) << text;
}

// Texts strung together from pieces that open and close literals, names and
// comments, of every length around the scanner's sixteen-byte blocks.
TEST(StatementBoundaryTest, AgreesWithSqliteOnRandomTexts)
{
    const std::vector<std::string> pieces{
        ";", "'", "''", "\"", "[", "]", "`", "-", "--", "/", "/*", "*/", "*", "\n", "\r\n", " ", "  ", "\t",
        "SELECT", "x", "0123456789abcdef", "\u0301", "\u037e", "\u00a0", "\u2028", "\u00e9", "\xff",
    };
    std::mt19937 random(7142);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[pick(random)];
        ASSERT_EQ(scannerEnds(text), sqliteEnds(text)) << testing::PrintToString(text);
    }
}

} // namespace
