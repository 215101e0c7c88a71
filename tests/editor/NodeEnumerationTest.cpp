/*
 * Checks the walk over syntax tree nodes that touch a byte range, using a small parsed SQL text. A
 * helper records the type and range of each visited node and can end the walk early through the
 * visitor's return value. Offsets are bytes of UTF-16 text, two per unit here.
 */
#include "editor/NodeEnumeration.h"

#include "sqlite_grammar/SqliteLanguage.h"
#include "sqlparser/TsParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Visit
{
    std::string type;
    std::uint32_t start;
    std::uint32_t end;

    friend bool operator==(const Visit &, const Visit &) = default;
};

void PrintTo(const Visit &visit, std::ostream *stream)
{
    *stream << visit.type << " [" << visit.start << ", " << visit.end << ")";
}

class NodeEnumerationTest : public testing::Test
{
protected:
    // Two statements: bytes [0, 16) and [20, 36), their semicolons at 16 and
    // 36, the line break at 18.
    const std::u16string text = u"SELECT 1;\nSELECT 2;";
    // Members are initialised in the order they are declared, so the text and the parser have to
    // stand before the tree that is made from them.
    std::optional<TsParser> parser = TsParser::create(sqliteLanguage());
    std::optional<TsTree> tree = parser->parse(text);

    std::vector<Visit> visits(std::uint32_t start, std::uint32_t end, std::size_t stopAfter = 100)
    {
        std::vector<Visit> seen;
        enumerateNodes(*tree, start, end, [&seen, stopAfter](TsNode node) {
            seen.push_back({std::string(node.type()), node.startByte(), node.endByte()});
            // Returning false ends the walk; the node just recorded still counts.
            return seen.size() < stopAfter;
        });
        return seen;
    }
};

} // namespace

TEST_F(NodeEnumerationTest, visitsTheSpanningNodeThenItsChildrenFromTheRangeOn)
{
    const TsNode root = tree->rootNode();
    const std::vector<Visit> seen = visits(18, 22);
    ASSERT_FALSE(seen.empty());
    const TsNode spanning = root.descendantForByteRange(18, 22);
    EXPECT_EQ(seen.front(), (Visit{std::string(spanning.type()), spanning.startByte(), spanning.endByte()}));

    // The children that end after the range's start and start no later than
    // its end: the second statement and its semicolon are not reached.
    std::vector<Visit> expected{seen.front()};
    // With the range 18 to 22 the first semicolon, which ends at 18, is left out, the second
    // statement at 20 is taken, and its semicolon at 36 is left out.
    for (std::uint32_t i = 0; i < spanning.childCount(); ++i) {
        const TsNode child = spanning.child(i);
        if (child.endByte() > 18 && child.startByte() <= 22)
            expected.push_back({std::string(child.type()), child.startByte(), child.endByte()});
    }
    EXPECT_EQ(seen, expected);
    EXPECT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.at(1).type, "sql_stmt");
    EXPECT_EQ(seen.at(1).start, 20u);
}

TEST_F(NodeEnumerationTest, theVisitorStopsTheEnumeration)
{
    // The text is 38 bytes long, so a range up to 40 also reaches past its end.
    EXPECT_EQ(visits(0, 40, 1).size(), 1u);
    EXPECT_GT(visits(0, 40).size(), 1u);
}
