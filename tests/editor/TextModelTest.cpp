/*
 * Checks the TextModel lookups that turn an offset into a statement, a word or a line. Statements
 * are found in two ways, by cutting the text at semicolons or from a syntax tree, and
 * statementAtCaret is run both ways on the same inputs to show where they agree. The larger groups
 * are driven by tables: a case struct holds the input and the expected result. Offsets count
 * UTF-16 units from 0, a range is a location and a length, and an empty optional means nothing was
 * found.
 */
#include "editor/TextModel.h"

#include "sqlite_grammar/SqliteLanguage.h"
#include "sqlparser/TsParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct StatementCase
{
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char *name;
    QString text;
    qsizetype caret;
    // Leaves out the closing semicolon but keeps blanks in front of the statement.
    std::optional<TextRange> range;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const StatementCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class StatementBySemicolonsTest : public testing::TestWithParam<StatementCase>
{
};

TEST_P(StatementBySemicolonsTest, findsTheStatementAroundTheCaret)
{
    const StatementCase &c = GetParam();
    EXPECT_EQ(TextModel::statementRange(c.text, c.caret), c.range);
}

// A caret right before a semicolon still belongs to the statement it ends. Segments of blanks or
// comments are skipped forwards: in "SELECT 1;;  ;SELECT 2" caret 9 is at the second semicolon,
// the segments up to 12 hold nothing, and the result is {13, 8}. After the last semicolon nothing
// is found, as this lookup does not go backwards. The literal case cuts at index 8, inside the
// quotes, so the rest starts at 9 and runs 6 units to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementBySemicolonsTest,
    testing::Values(
        // The line break after the first semicolon belongs to the second.
        StatementCase{"secondOfTwo", "SELECT 1;\nSELECT 2;", 14, TextRange{9, 9}},
        StatementCase{"firstOfTwo", "SELECT 1;\nSELECT 2;", 3, TextRange{0, 8}},
        StatementCase{"caretRightBeforeTheSemicolon", "SELECT 1;", 8, TextRange{0, 8}},
        StatementCase{"caretAfterTheLastSemicolon", "SELECT 1;", 9, std::nullopt},
        StatementCase{"onlyBlanksAfterTheLastSemicolon", "SELECT 1;  \n", 11, std::nullopt},
        StatementCase{"unterminatedRunsToTheEnd", "SELECT 1;\nSELECT 2", 18, TextRange{9, 9}},
        StatementCase{"emptySegmentsArePassedOver", "SELECT 1;;  ;SELECT 2", 9, TextRange{13, 8}},
        StatementCase{"commentOnlySegmentsArePassedOver", "SELECT 1; -- a\n/* b */;SELECT 2", 10, TextRange{23, 8}},
        StatementCase{"onlyACommentAfterTheLastSemicolon", "SELECT 1; -- done\n", 18, std::nullopt},
        StatementCase{"emptyText", "", 0, std::nullopt},
        StatementCase{"blanksOnly", "  \n ", 2, std::nullopt},
        // A semicolon in a literal ends the statement like any other.
        StatementCase{"semicolonInALiteral", "SELECT ';' AS x", 12, TextRange{9, 6}}),
    [](const testing::TestParamInfo<StatementCase> &info) { return std::string(info.param.name); });

struct WordCase
{
    const char *name;
    QString text;
    qsizetype offset;
    std::optional<QString> word;
};

void PrintTo(const WordCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class WordTest : public testing::TestWithParam<WordCase>
{
};

TEST_P(WordTest, findsTheWordAtTheOffset)
{
    const WordCase &c = GetParam();
    EXPECT_EQ(TextModel::word(c.text, c.offset), c.word);
    // The word's own span, which a completion replaces.
    const auto range = TextModel::wordRange(c.text, c.offset);
    // Both must be found or both missing before the expected word is read below.
    ASSERT_EQ(range.has_value(), c.word.has_value());
    if (range) {
        EXPECT_EQ(c.text.mid(qsizetype(range->location), qsizetype(range->length)), *c.word);
    }
}

// An offset just past a word still counts as on it: 11 is the blank after name and gives name. In
// "select  name" offset 7 is a blank with another before it, so there is no word. A line feed
// splits words too, offset 6 giving select and 7 giving from. The text's length is still a valid
// offset, hence fr at 9 of 9 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordTest,
    testing::Values(WordCase{"insideAWord", "select name from", 9, QStringLiteral("name")},
                    WordCase{"atTheWordStart", "select name from", 7, QStringLiteral("name")},
                    WordCase{"onTheBlankAfterAWord", "select name from", 11, QStringLiteral("name")},
                    WordCase{"onABlankAfterABlank", "select  name", 7, std::nullopt},
                    WordCase{"atTheTextEnd", "select fr", 9, QStringLiteral("fr")},
                    WordCase{"neverCrossesALine", "select\nfrom", 7, QStringLiteral("from")},
                    WordCase{"atTheEndOfALine", "select\nfrom", 6, QStringLiteral("select")},
                    WordCase{"emptyText", "", 0, std::nullopt},
                    WordCase{"negativeOffset", "select", -1, std::nullopt},
                    WordCase{"pastTheEnd", "select", 7, std::nullopt}),
    [](const testing::TestParamInfo<WordCase> &info) { return std::string(info.param.name); });

// The word being typed: it must end right at the caret.
TEST(TextModelWordEndingAtTest, isTheRunOfNonBlanksRightBeforeTheCaret)
{
    // Stricter than word(), which also accepts a caret inside a word or at its start. In "select
    // name from" caret 11 gives {7, 4}, while 9 lies inside name and gives none. At 7, right after
    // the line feed, a word only begins, so there is none either.
    const struct
    {
        QString text;
        qsizetype caret;
        std::optional<TextRange> word;
    } cases[] = {
        {QStringLiteral("SELECT * FROM fil"), 17, TextRange{14, 3}},
        {QStringLiteral("SELECT x, a FROM Album;"), 10, std::nullopt}, // a blank before, a word after
        {QStringLiteral("select name from"), 11, TextRange{7, 4}},
        {QStringLiteral("select name from"), 9, std::nullopt}, // inside a word
        {QStringLiteral("select\nfrom"), 6, TextRange{0, 6}},
        {QStringLiteral("select\nfrom"), 7, std::nullopt},
        {QString(), 0, std::nullopt},
        {QStringLiteral("select"), 7, std::nullopt},
    };
    for (const auto &c : cases) {
        // The cases share one test, so the trace tells which text and caret failed.
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.caret));
        EXPECT_EQ(TextModel::wordEndingAt(c.text, c.caret), c.word);
    }
}

struct LineCase
{
    const char *name;
    QString text;
    qsizetype offset;
    std::optional<TextModel::LineAndColumn> place;
};

void PrintTo(const LineCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class LineAndColumnTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(LineAndColumnTest, givesTheLineWithItsTerminatorAndTheColumn)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(TextModel::lineAndColumn(c.text, c.offset), c.place);
}

// The end of the text is a valid place: offset 5 in the first text gives line cd at column 2, and
// 6 gives none. A final line feed opens one more, empty line, so the offset after it gives an
// empty line at column 0 and not a missing result. CR LF is one terminator: offset 4 is the first
// unit after it, column 0 of cd.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineAndColumnTest,
    testing::Values(LineCase{"firstLine", "ab\ncd", 1, TextModel::LineAndColumn{"ab\n", 1}},
                    LineCase{"atTheEnd", "ab\ncd", 5, TextModel::LineAndColumn{"cd", 2}},
                    LineCase{"pastTheEnd", "ab\ncd", 6, std::nullopt},
                    LineCase{"negative", "ab", -1, std::nullopt},
                    LineCase{"afterAFinalLineFeed", "ab\n", 3, TextModel::LineAndColumn{"", 0}},
                    LineCase{"crLfCountsOnce", "ab\r\ncd", 1, TextModel::LineAndColumn{"ab\r\n", 1}},
                    LineCase{"afterACrLf", "ab\r\ncd", 4, TextModel::LineAndColumn{"cd", 0}},
                    LineCase{"emptyText", "", 0, TextModel::LineAndColumn{"", 0}}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(TextModelCaretTest, onlyAnEmptyFirstRangeIsACaret)
{
    // A length of 0 is a caret, a length of 1 a selection, and an empty list has neither.
    EXPECT_EQ(TextModel::caretLocation({TextRange{4, 0}}), 4);
    EXPECT_EQ(TextModel::caretLocation({TextRange{4, 1}}), std::nullopt);
    EXPECT_EQ(TextModel::caretLocation({}), std::nullopt);
}

// The syntax tree of `text`, parsed as the editor parses it.
std::optional<TsTree> parsed(const QString &text)
{
    auto parser = TsParser::create(sqliteLanguage());
    if (!parser)
        return std::nullopt;
    // The view borrows the text's buffer, so text must stay alive until parse returns.
    return parser->parse(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
}

struct TreeCase
{
    const char *name;
    QString text;
    qsizetype caret;
    std::optional<TextRange> range;
};

void PrintTo(const TreeCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class StatementFromTreeTest : public testing::TestWithParam<TreeCase>
{
};

TEST_P(StatementFromTreeTest, givesTheStatementNodesRange)
{
    const TreeCase &c = GetParam();
    const auto tree = parsed(c.text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(TextModel::statementRange(*tree, c.caret), c.range);
}

// Unlike the semicolon lookup, the range starts at the statement's first token: caret 14 gives
// {10, 8} here and {9, 9} there. The tree counts two bytes per unit, so bytes 20 to 36 have to
// become location 10 and length 8. Caret 9, on the line break, lies in no statement and takes the
// one that follows; after the last semicolon none follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementFromTreeTest,
    testing::Values(TreeCase{"insideTheSecond", "SELECT 1;\nSELECT 2;", 14, TextRange{10, 8}},
                    TreeCase{"insideTheFirst", "SELECT 1;\nSELECT 2;", 2, TextRange{0, 8}},
                    TreeCase{"onTheLineBreakBeforeTheSecond", "SELECT 1;\nSELECT 2;", 9, TextRange{10, 8}},
                    TreeCase{"afterTheLastSemicolon", "SELECT 1;", 9, std::nullopt},
                    TreeCase{"emptyText", "", 0, std::nullopt},
                    TreeCase{"negativeCaret", "SELECT 1;", -1, std::nullopt}),
    [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

// The statement that is marked and run for a caret, looked up with the
// syntax tree and without it: what the two ways give, blanks trimmed.
struct CaretCase
{
    const char *name;
    QString text;
    qsizetype caret;
    std::optional<QString> statement;
    // What the semicolons alone give where they cannot tell (a trigger's
    // body); the same as `statement` when absent.
    std::optional<QString> bySemicolons = {};
};

void PrintTo(const CaretCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class StatementAtCaretTest : public testing::TestWithParam<CaretCase>
{
protected:
    // Passing null for the tree selects the lookup by semicolons.
    static std::optional<QString> statementAt(const TsTree *tree, const CaretCase &c)
    {
        const auto range = TextModel::statementAtCaret(tree, c.text, c.caret);
        if (!range)
            return std::nullopt;
        // The semicolon lookup keeps the line break before a statement and the tree does not;
        // trimming makes the two comparable.
        return c.text.mid(qsizetype(range->location), qsizetype(range->length)).trimmed();
    }
};

TEST_P(StatementAtCaretTest, treeAndSemicolonsAgreeOnTheStatement)
{
    const CaretCase &c = GetParam();
    const auto tree = parsed(c.text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(statementAt(&*tree, c), c.statement) << "from the tree";
    EXPECT_EQ(statementAt(nullptr, c), c.bySemicolons ? c.bySemicolons : c.statement) << "by semicolons";
}

// The first semicolon is at 37, the line break at 38 and the second statement at 39; the last
// semicolon is at 57 and the length is 58. The carets in the table sit on these edges.
const QString deleteThenDrop = QStringLiteral("DELETE FROM Album WHERE AlbumId = 999;\nDROP TABLE scratch;");
// The body's semicolon is at 60 and the trigger's own at 65, so cutting at semicolons stops short
// of END.
const QString trigger = QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; END;\nSELECT 2;");
// Without its END the trigger takes in every statement after it.
const QString brokenTrigger =
    QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1;\nSELECT 2;\nSELECT 3;\n");

// After the last statement the lookup goes back to it, past blanks, comments and stray semicolons,
// which statementRange does not do: caret 58 still gives DROP TABLE scratch. A caret past the end,
// 10 of 9 units, gives none. In the broken trigger both ways must still give the SELECT at the
// caret: 64 lies in SELECT 2, and 82 is the end of the text and goes back to SELECT 3. The
// misspelt SELEC counts as a statement though it does not parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementAtCaretTest,
    testing::Values(
        CaretCase{"beforeTheSemicolon", deleteThenDrop, 37, QStringLiteral("DELETE FROM Album WHERE AlbumId = 999")},
        CaretCase{"afterTheSemicolon", deleteThenDrop, 38, QStringLiteral("DROP TABLE scratch")},
        CaretCase{"atTheNextLinesStart", deleteThenDrop, 39, QStringLiteral("DROP TABLE scratch")},
        CaretCase{"atTheTextsStart", deleteThenDrop, 0, QStringLiteral("DELETE FROM Album WHERE AlbumId = 999")},
        CaretCase{"beforeTheLastSemicolon", deleteThenDrop, 57, QStringLiteral("DROP TABLE scratch")},
        CaretCase{"beforeTheFirstOfTwoOnALine", "SELECT 1;SELECT 2;", 8, QStringLiteral("SELECT 1")},
        CaretCase{"afterTheFirstOfTwoOnALine", "SELECT 1;SELECT 2;", 9, QStringLiteral("SELECT 2")},
        CaretCase{"onTheBlankBetweenTwoOnALine", "SELECT 1; SELECT 2;", 9, QStringLiteral("SELECT 2")},
        // The last statement runs where the caret is after typing it.
        CaretCase{"afterTheFinalSemicolon", deleteThenDrop, 58, QStringLiteral("DROP TABLE scratch")},
        CaretCase{"inTheEmptyLinesBelow", "SELECT 1;\nSELECT 2;\n\n\n", 22, QStringLiteral("SELECT 2")},
        CaretCase{"afterAFinalComment", "SELECT 1; -- done\n", 18, QStringLiteral("SELECT 1")},
        CaretCase{"afterSemicolonsAndABlockComment", "SELECT 1;; /* x */ ;\n", 21, QStringLiteral("SELECT 1")},
        CaretCase{"belowATextWithoutSemicolon", "SELECT 1\n\n", 10, QStringLiteral("SELECT 1")},
        CaretCase{"emptyText", "", 0, std::nullopt},
        CaretCase{"blanksAndCommentsOnly", " -- nothing\n ", 13, std::nullopt},
        CaretCase{"caretPastTheEnd", "SELECT 1;", 10, std::nullopt},
        CaretCase{"insideATriggersBody", trigger, 44,
                  QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; END"),
                  QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1")},
        CaretCase{"beforeASemicolonInATriggersBody", trigger, 60,
                  QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; END"),
                  QStringLiteral("CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1")},
        CaretCase{"afterATrigger", trigger, 70, QStringLiteral("SELECT 2")},
        CaretCase{"afterABrokenTrigger", brokenTrigger, 64, QStringLiteral("SELECT 2")},
        CaretCase{"belowABrokenTrigger", brokenTrigger, 82, QStringLiteral("SELECT 3")},
        CaretCase{"inAStatementThatDoesNotParse", "SELEC 1;\nSELECT 2;", 2, QStringLiteral("SELEC 1")},
        CaretCase{"afterAStatementThatDoesNotParse", "SELEC 1;\nSELECT 2;", 10, QStringLiteral("SELECT 2")}),
    [](const testing::TestParamInfo<CaretCase> &info) { return std::string(info.param.name); });

} // namespace
