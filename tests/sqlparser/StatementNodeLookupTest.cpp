/*
 * Checks the climb from a syntax tree node to the sql_stmt node around it, and the walk over a
 * node's children. Each case parses UTF-16 text and picks its starting node by position. Offsets
 * and ranges count UTF-16 units, while the tree is searched by bytes.
 */
#include "sqlite_grammar/SqliteLanguage.h"
#include "sqlparser/StatementNodeLookup.h"
#include "sqlparser/TsParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Trees {
    std::optional<TsParser> parser = TsParser::create(sqliteLanguage());

    TsTree parse(std::u16string_view text) { return *parser->parse(text); }
};

// The smallest node covering the UTF-16 unit at `offset`.
TsNode nodeAt(const TsTree &tree, std::size_t offset)
{
    // Each UTF-16 unit takes two bytes, so offset 17 becomes the byte range 34 to 36.
    const auto byte = static_cast<std::uint32_t>(2 * offset);
    return tree.rootNode().descendantForByteRange(byte, byte + 2);
}

// The expected range holds a start and a length, not an end: {10, 8} is the "SELECT 2" that covers
// units 10 to 17. No range means that the node lies outside any statement.
struct LookupCase {
    const char *name;
    std::u16string text;
    std::size_t offset;
    const char *nodeType; // of the node at the offset
    std::optional<Utf16Range> statement;
};

void PrintTo(const LookupCase &lookup, std::ostream *stream)
{
    *stream << lookup.name;
}

class EnclosingStatementNodeTest : public testing::TestWithParam<LookupCase> {};

} // namespace

TEST_P(EnclosingStatementNodeTest, FindsTheStatementAroundTheNode)
{
    const LookupCase &lookup = GetParam();
    Trees trees;
    const TsTree tree = trees.parse(lookup.text);
    const TsNode node = nodeAt(tree, lookup.offset);
    // Makes sure the position hits the kind of node the case is about; otherwise a change of
    // grammar could leave a case passing for another reason.
    ASSERT_EQ(node.type(), lookup.nodeType);
    const std::optional<TsNode> statement = enclosingStatementNode(node);
    // Both sides must agree on presence first, since the expected range is dereferenced below.
    ASSERT_EQ(statement.has_value(), lookup.statement.has_value());
    if (statement) {
        EXPECT_EQ(statement->type(), "sql_stmt");
        EXPECT_EQ(statement->utf16Range(), *lookup.statement);
    }
}

// The names become parts of test names, so they must be unique and free of spaces and punctuation.
// In the last case the emoji takes units 8 and 9, which puts the second SELECT at 13 and its digit
// at 20.
INSTANTIATE_TEST_SUITE_P(
    Nodes, EnclosingStatementNodeTest,
    testing::Values(LookupCase{"literalOfSecondStatement", u"SELECT 1; SELECT 2", 17, "numeric_literal", Utf16Range{10, 8}},
                    LookupCase{"keywordOfSecondStatement", u"SELECT 1; SELECT 2", 12, "SELECT", Utf16Range{10, 8}},
                    LookupCase{"semicolonBetween", u"SELECT 1; SELECT 2", 8, ";", std::nullopt},
                    LookupCase{"explainPrefixBelongsToTheStatement", u"EXPLAIN QUERY PLAN SELECT 1", 9, "QUERY",
                               Utf16Range{0, 27}},
                    LookupCase{"nameInsideAnExpression", u"SELECT a + b FROM t", 11, "identifier", Utf16Range{0, 19}},
                    LookupCase{"commentOutsideStatements", u"SELECT 1; -- note", 12, "comment", std::nullopt},
                    LookupCase{"errorUnderTheRoot", u"SELECT 1; ^^", 10, "ERROR", std::nullopt},
                    LookupCase{"astralCharactersCountTwoUnits", u"SELECT '\U0001F600'; SELECT 2", 20,
                               "numeric_literal", Utf16Range{13, 8}}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

// The root's children are statement, semicolon, statement, so index 2 is the second statement. The
// search includes the node it starts from, and a null node yields nothing.
TEST(StatementNodeLookupTest, AStatementYieldsItselfAndTheRootNothing)
{
    Trees trees;
    const TsTree tree = trees.parse(u"SELECT 1; SELECT 2");
    const TsNode root = tree.rootNode();
    ASSERT_EQ(root.type(), "sql_stmt_list");
    EXPECT_FALSE(enclosingStatementNode(root).has_value());
    const TsNode second = root.child(2);
    ASSERT_EQ(second.type(), "sql_stmt");
    EXPECT_EQ(enclosingStatementNode(second), second);
    EXPECT_FALSE(enclosingStatementNode(TsNode(TSNode{})).has_value());
}

TEST(StatementNodeLookupTest, ForEachChildWhileStopsWhenAsked)
{
    Trees trees;
    const TsTree tree = trees.parse(u"SELECT a + 1");
    // Goes from the list to its statement and on to the select inside it.
    const TsNode select = tree.rootNode().child(0).child(0);
    std::vector<std::string> all;
    forEachChildWhile(select, [&all](TsNode child) {
        all.emplace_back(child.type());
        return true;
    });
    // Only direct children are visited, in text order: the name shows up as column_name, not as
    // the node below it.
    EXPECT_EQ(all, (std::vector<std::string>{"SELECT", "column_name", "+", "numeric_literal"}));

    std::vector<std::string> first;
    forEachChildWhile(select, [&first](TsNode child) {
        first.emplace_back(child.type());
        return false;
    });
    EXPECT_EQ(first, (std::vector<std::string>{"SELECT"}));

    // The SELECT keyword is a leaf, so the callback must not run at all.
    int leafVisits = 0;
    forEachChildWhile(select.child(0), [&leafVisits](TsNode) { return ++leafVisits > 0; });
    EXPECT_EQ(leafVisits, 0);
}
