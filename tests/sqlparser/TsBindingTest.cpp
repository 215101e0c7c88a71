/*
 * Exercises the C++ layer over tree-sitter from edit to tree walk. Edits given in UTF-16 units
 * must become byte offsets, a parse fed in chunks must give the same tree as one over the whole
 * text, and queries must either compile or say why not. The parser, query and cursor tests share
 * the SQLite grammar, and each builds its own objects, so no state passes between them.
 */
#include "sqlite_grammar/SqliteLanguage.h"
#include "sqlparser/TsInputEdit.h"
#include "sqlparser/TsParser.h"
#include "sqlparser/TsQuery.h"
#include "sqlparser/TsTreeCursor.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct EditCase {
    const char *name;
    std::int64_t location;
    std::int64_t length;
    std::int64_t change;
    // No value means that fromUtf16Edit must refuse the edit.
    std::optional<std::array<std::uint32_t, 3>> bytes; // start, old end, new end
};

void PrintTo(const EditCase &edit, std::ostream *stream)
{
    *stream << edit.name;
}

class TsInputEditTest : public testing::TestWithParam<EditCase> {};

} // namespace

TEST_P(TsInputEditTest, BytesAreTwiceTheUtf16Offsets)
{
    const EditCase &edit = GetParam();
    const std::optional<TsInputEdit> built = TsInputEdit::fromUtf16Edit(edit.location, edit.length, edit.change);
    // Stops the test on a mismatch, so edit.bytes is known to hold a value wherever built does.
    ASSERT_EQ(built.has_value(), edit.bytes.has_value());
    if (built) {
        const std::array<std::uint32_t, 3> bytes{built->startByte(), built->oldEndByte(), built->newEndByte()};
        EXPECT_EQ(bytes, *edit.bytes);
        // Both numbers are unsigned, so one sum checks that the start row and the new end column
        // are zero.
        EXPECT_EQ(built->raw().start_point.row + built->raw().new_end_point.column, 0u);
    }
}

// Location and length describe the text after the edit, and change is how much it grew, so the old
// length is length minus change. For replace2by5at1 the old length is 5 - 3 = 2: start 1, old end
// 3 and new end 6, doubled to 2, 6 and 12. In negativeOldEnd the old end is 0 + 0 - 5 = -5, and in
// the last case the doubled start is 2^32, one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Edits, TsInputEditTest,
    testing::Values(EditCase{"insert3at5", 5, 3, 3, {{10, 10, 16}}},
                    EditCase{"delete4at2", 2, 0, -4, {{4, 12, 4}}},
                    EditCase{"replace2by5at1", 1, 5, 3, {{2, 6, 12}}},
                    EditCase{"replace4by1at0", 0, 1, -3, {{0, 8, 2}}},
                    EditCase{"negativeStart", -1, 1, 1, std::nullopt},
                    EditCase{"negativeNewEnd", -4, 2, 0, std::nullopt},
                    EditCase{"negativeOldEnd", 0, 0, 5, std::nullopt},
                    EditCase{"beyond32BitBytes", 0x80000000LL, 0, 0, std::nullopt}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

TEST(TsParserTest, ChunkedParseMatchesWholeParseAcrossASplitSurrogatePair)
{
    // The emoji's two units straddle the first chunk boundary.
    std::u16string text = u"SELECT '" + std::u16string(TsParser::chunkUnits - 9, u'a') + u"\U0001F600'; ";
    for (int index = 0; index < 300; ++index) {
        text += u"SELECT x FROM t WHERE y = 'ü'; ";
    }
    // The opening "SELECT '" takes 8 units and the filler chunkUnits - 9, so the high surrogate is
    // the last unit of the first chunk and the low one opens the second.
    ASSERT_EQ(text[TsParser::chunkUnits - 1], 0xD83D);
    std::optional<TsParser> parser = TsParser::create(sqliteLanguage());
    ASSERT_TRUE(parser);
    const std::optional<TsTree> whole = parser->parse(text);
    const std::optional<TsTree> chunked = parser->parseInChunks(text, nullptr);
    ASSERT_TRUE(whole && chunked);
    EXPECT_EQ(chunked->rootNode().endByte(), whole->rootNode().endByte());
    EXPECT_EQ(chunked->rootNode().toSExpression(), whole->rootNode().toSExpression());
    // Two equal trees could both be broken, so this also demands a parse without error nodes.
    EXPECT_EQ(chunked->rootNode().toSExpression().find("ERROR"), std::string::npos);
}

TEST(TsParserTest, RefusesANullLanguage)
{
    EXPECT_FALSE(TsParser::create(nullptr).has_value());
}

TEST(TsQueryTest, ReportsWhyASourceDoesNotCompile)
{
    struct Case {
        const char *source;
        TSQueryError kind;
    };
    for (const Case &query : {Case{"(no_such_node) @keyword", TSQueryErrorNodeType},
                              Case{"(select_stmt nosuchfield: (_)) @keyword", TSQueryErrorField},
                              Case{"((SELECT) @keyword", TSQueryErrorSyntax}}) {
        auto compiled = TsQuery::create(sqliteLanguage(), query.source);
        const auto *error = std::get_if<TsQueryError>(&compiled);
        ASSERT_NE(error, nullptr) << query.source;
        EXPECT_EQ(error->kind, query.kind) << query.source;
    }
    // Capture ids count from 0 in order of appearance: keyword is 0, number is 1, and 2 is past
    // the end, which must give an empty name.
    auto compiled = TsQuery::create(sqliteLanguage(), "(SELECT) @keyword (numeric_literal) @number");
    ASSERT_TRUE(std::holds_alternative<TsQuery>(compiled));
    const TsQuery &query = std::get<TsQuery>(compiled);
    EXPECT_EQ(query.captureCount(), 2u);
    EXPECT_EQ(query.captureName(1), "number");
    EXPECT_EQ(query.captureName(2), "");
}

TEST(TsTreeCursorTest, WalksTheTreeWithFieldNames)
{
    std::optional<TsParser> parser = TsParser::create(sqliteLanguage());
    ASSERT_TRUE(parser);
    const std::optional<TsTree> tree = parser->parse(u"EXPLAIN SELECT 1");
    ASSERT_TRUE(tree);
    std::vector<std::string> visited;
    TsTreeCursor cursor(tree->rootNode());
    bool more = true;
    // Visits parents before children: go down if possible, else to the next sibling, else climb
    // until an ancestor has one. After EXPLAIN, a leaf without siblings, the cursor climbs to
    // explain_query_plan and moves on to select_stmt. A failed climb means the root is reached and
    // the walk is over.
    while (more) {
        std::string entry(cursor.currentNode().type());
        if (!cursor.currentFieldName().empty()) {
            entry += "@" + std::string(cursor.currentFieldName());
        }
        visited.push_back(entry);
        if (cursor.gotoFirstChild()) {
            continue;
        }
        while (!cursor.gotoNextSibling()) {
            if (!cursor.gotoParent()) {
                more = false;
                break;
            }
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"sql_stmt_list", "sql_stmt", "explain_query_plan",
                                                 "EXPLAIN@explain", "select_stmt", "SELECT", "numeric_literal"}));
}
