/*
 * Feeds small SQL texts to the parser and compares the leaves of each resulting tree with one
 * expected string. The three tables hold pairs of SQL and expected listing, and the instantiations
 * at the end pass every row to both parameterised tests. One test parses the text as it stands,
 * the other parses it a second time as UTF-16 and requires the same tree and the same leaves. A
 * row therefore states its result once, and that result must hold for both encodings.
 */
#include "support/SyntaxTree.h"
#include "support/TreeCase.h"

#include <gtest/gtest.h>

// How text is cut into tokens and which words are keywords, seen as the
// leaves of the tree: type[text] for named leaves, literals and names.

namespace {

// Holds no state of its own: the parameter is one table row, and each test builds its own trees
// from it. A row added to any of the tables is run by both tests without further code.
class Tokens : public testing::TestWithParam<TreeCase>
{
};

// The whole listing is compared as one string, so order, spacing and the spelling inside the
// brackets all count. For "SELECT 12abc, 1e" the number must stop before the first letter that
// cannot belong to it, giving numeric_literal[12] identifier[abc], a bare comma, then
// numeric_literal[1] identifier[e].
TEST_P(Tokens, CutTheTextAsExpected)
{
    const SyntaxTree tree(GetParam().sql);
    EXPECT_EQ(tree.leaves(), GetParam().expected);
    // Needed beside the string comparison, because the listing prints a unit such as an identifier
    // whole and would not show an error nested inside it. It also means that each row must be SQL
    // the grammar accepts, not just text that splits into the right tokens.
    EXPECT_FALSE(tree.hasError());
}

// The editor hands its text over as UTF-16; the trees must not change.
TEST_P(Tokens, AreTheSameFromUtf16Text)
{
    // The UTF-8 tree is the reference for the shape, so rows need no second expected string for
    // the full tree.
    const SyntaxTree utf8(GetParam().sql);
    const SyntaxTree utf16(GetParam().sql, true);
    EXPECT_EQ(utf16.fullTree(), utf8.fullTree());
    // The full tree holds node types and field names but no source text, so equal trees could
    // still cover the wrong characters. The leaves close that gap, since their text is cut out by
    // byte offsets that differ between the encodings: 名 takes three bytes in UTF-8 and two in
    // UTF-16.
    EXPECT_EQ(utf16.leaves(), GetParam().expected);
}

// Keywords are recognised only where the grammar admits them; elsewhere the
// word is a name. Only ASCII letters spell a keyword.
const TreeCase keywords[] = {
    {"select 1; Select 2; SeLeCt 3",
     "SELECT[select] numeric_literal[1] ; SELECT[Select] numeric_literal[2] ; SELECT[SeLeCt] numeric_literal[3]"},
    {"SELECT SELECTED",
     "SELECT[SELECT] identifier[SELECTED]"},
    {"CREATE TEMP TABLE temporary(no INT, of TEXT, row REAL, key BLOB)",
     "CREATE[CREATE] TEMP[TEMP] TABLE[TABLE] identifier[temporary] ( identifier[no] identifier[INT] , identifier[of] identifier[TEXT] , identifier[row] identifier[REAL] , identifier[key] identifier[BLOB] )"},
    {"SELECT and FROM from",
     "SELECT[SELECT] identifier[and] FROM[FROM] identifier[from]"},
    {"SELECT a and b",
     "SELECT[SELECT] identifier[a] AND[and] identifier[b]"},
    {"SELECT 1 AS true, true",
     "SELECT[SELECT] numeric_literal[1] AS[AS] identifier[true] , TRUE[true]"},
    {"SELECT a FROM t ORDER BY a desc nulls first",
     "SELECT[SELECT] identifier[a] FROM[FROM] identifier[t] ORDER[ORDER] BY[BY] identifier[a] DESC[desc] NULLS[nulls] FIRST[first]"},
    {"INSERT INTO t DEFAULT VALUES; INSERT INTO t VALUES (1) ON CONFLICT DO nothing",
     "INSERT[INSERT] INTO[INTO] identifier[t] DEFAULT[DEFAULT] VALUES[VALUES] ; INSERT[INSERT] INTO[INTO] identifier[t] VALUES[VALUES] ( numeric_literal[1] ) ON[ON] CONFLICT[CONFLICT] DO[DO] NOTHING[nothing]"},
    {"BEGIN transaction",
     "BEGIN[BEGIN] TRANSACTION[transaction]"},
    {"SELECT CURRENT_TIMESTAMP, CURRENT_TIMESTAMPx, CURRENT_TIMESTAMP_, CURRENT_TIMESTAMP1, CURRENT_TIMESTAMP$",
     "SELECT[SELECT] CURRENT_TIMESTAMP[CURRENT_TIMESTAMP] , identifier[CURRENT_TIMESTAMPx] , identifier[CURRENT_TIMESTAMP_] , identifier[CURRENT_TIMESTAMP1] , identifier[CURRENT_TIMESTAMP$]"},
    {"SELECT a FROM a RIGHT JOIN b, c FULL OUTER JOIN d",
     "SELECT[SELECT] identifier[a] FROM[FROM] identifier[a] RIGHT[RIGHT] JOIN[JOIN] identifier[b] , identifier[c] FULL[FULL] OUTER[OUTER] JOIN[JOIN] identifier[d]"},
    {"SELECT right, full FROM t AS right",
     "SELECT[SELECT] identifier[right] , identifier[full] FROM[FROM] identifier[t] AS[AS] identifier[right]"},
    {"SELECT \"select\", [from], `where`",
     "SELECT[SELECT] identifier[\"select\"] , identifier[[from]] , identifier[`where`]"},
    {"PRAGMA foreign_keys = ON",
     "PRAGMA[PRAGMA] identifier[foreign_keys] = identifier[ON]"},
    {"SELECT ſelect",
     "SELECT[SELECT] identifier[ſelect]"},
};

// Numbers, literals, parameters, comments and quoted names.
const TreeCase literals[] = {
    {"SELECT 1.e5, .e5, 0X1f, ., 0x",
     "SELECT[SELECT] numeric_literal[1.e5] , numeric_literal[.e5] , numeric_literal[0X1f] , numeric_literal[.] , numeric_literal[0] identifier[x]"},
    {"SELECT 007, 00.5, 0e1",
     "SELECT[SELECT] numeric_literal[007] , numeric_literal[00.5] , numeric_literal[0e1]"},
    {"SELECT 12abc, 1e",
     "SELECT[SELECT] numeric_literal[12] identifier[abc] , numeric_literal[1] identifier[e]"},
    {"SELECT -1, a-->b",
     "SELECT[SELECT] - numeric_literal[1] , identifier[a] comment[-->b]"},
    {"SELECT x'4142', X'ZZ', x '4142'",
     "SELECT[SELECT] blob_literal[x'4142'] , blob_literal[X'ZZ'] , identifier[x] string_literal['4142']"},
    {"SELECT 'it''s', '', '   ', 'a\nb'",
     "SELECT[SELECT] string_literal['it''s'] , string_literal[''] , string_literal['   '] , string_literal['a\nb']"},
    // Contents that look like the start of a comment stay contents.
    {"SELECT '--x', '/*', \"--x\", [--y], `/*z`, x'--'",
     "SELECT[SELECT] string_literal['--x'] , string_literal['/*'] , identifier[\"--x\"] , identifier[[--y]] , identifier[`/*z`] , blob_literal[x'--']"},
    {"SELECT '/*'; SELECT 1; SELECT 'c */'",
     "SELECT[SELECT] string_literal['/*'] ; SELECT[SELECT] numeric_literal[1] ; SELECT[SELECT] string_literal['c */']"},
    {"SELECT ?, ?12, ? 1, @1x, $a$b, :é, #p",
     "SELECT[SELECT] bind_parameter[?] , bind_parameter[?12] , bind_parameter[? 1] , bind_parameter[@1x] , bind_parameter[$a$b] , bind_parameter[:é] , bind_parameter[#p]"},
    {"SELECT $name::x, $a::b::c, $a(b), :x::y, @a(1)",
     "SELECT[SELECT] bind_parameter[$name::x] , bind_parameter[$a::b::c] , bind_parameter[$a(b)] , bind_parameter[:x::y] , bind_parameter[@a(1)]"},
    {"SELECT 1 /**/ /* a /* b */",
     "SELECT[SELECT] numeric_literal[1] comment[/**/] comment[/* a /* b */]"},
    {"SELECT 1 /*-- c */ /* a ** b */",
     "SELECT[SELECT] numeric_literal[1] comment[/*-- c */] comment[/* a ** b */]"},
    // A block comment left open runs to the end of the text.
    {"SELECT 1; /* open",
     "SELECT[SELECT] numeric_literal[1] ; comment[/* open]"},
    {"SELECT 1 -- to the end\r\n, 2",
     "SELECT[SELECT] numeric_literal[1] comment[-- to the end\r] , numeric_literal[2]"},
    {"SELECT [a b], \"x\"\"y\", `p``q`, \"\"",
     "SELECT[SELECT] identifier[[a b]] , identifier[\"x\"\"y\"] , identifier[`p``q`] , identifier[\"\"]"},
};

// Names and parameter names take every character from U+0080 up, as SQLite's
// tokenizer does, also outside Latin-1 and outside the basic plane.
const TreeCase wideNames[] = {
    {"SELECT café, Ångström, Łódź, таблица, 名前, 😀",
     "SELECT[SELECT] identifier[café] , identifier[Ångström] , identifier[Łódź] , identifier[таблица] , identifier[名前] , identifier[😀]"},
    {"SELECT :ā, @名前",
     "SELECT[SELECT] bind_parameter[:ā] , bind_parameter[@名前]"},
    {"CREATE TABLE città (größe INT, 価格 REAL)",
     "CREATE[CREATE] TABLE[TABLE] identifier[città] ( identifier[größe] identifier[INT] , identifier[価格] identifier[REAL] )"},
};

INSTANTIATE_TEST_SUITE_P(Keywords, Tokens, testing::ValuesIn(keywords), treeCaseName);
INSTANTIATE_TEST_SUITE_P(Literals, Tokens, testing::ValuesIn(literals), treeCaseName);
// These rows also exercise the conversions in the tree helper: é needs two UTF-8 bytes, 名 three,
// and 😀 four, which become a surrogate pair in UTF-16.
INSTANTIATE_TEST_SUITE_P(WideNames, Tokens, testing::ValuesIn(wideNames), treeCaseName);

} // namespace
