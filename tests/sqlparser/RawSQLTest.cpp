/*
 * Checks that a RawSQL range counts UTF-8 bytes and that split statements keep one common text
 * alive after their parser is gone.
 */
#include "StatementTestSupport.h"
#include "sqlparser/RawSQL.h"
#include "sqlparser/StatementParser.h"

#include <gtest/gtest.h>

TEST(RawSQLTest, WholeStringCoversItsUtf8Bytes)
{
    // The accented letter takes two bytes, so 14 characters give 15; the two Japanese ones take
    // three each, 9 plus 6.
    const struct {
        std::string text;
        std::size_t upper;
    } cases[] = {
        {"", 0},
        {"SELECT 1", 8},
        {"SELECT 'héllo'", 15},
        {"SELECT '日本'", 15},
    };
    for (const auto &c : cases) {
        const RawSQL raw(c.text);
        EXPECT_EQ(raw.text, c.text);
        EXPECT_EQ(raw.sql(), c.text);
        EXPECT_EQ(raw.range, (RawSQL::Range{0, c.upper})) << c.text;
    }
    EXPECT_EQ(RawSQL(std::string()), RawSQL());
}

TEST(RawSQLTest, StatementsShareTheSplitTextAndOutliveTheParser)
{
    StatementList statements;
    {
        StatementParser parser;
        statements = parser.parse("SELECT 1; SELECT 2;");
    }
    ASSERT_EQ(statements.size(), 2u);
    const auto &first = statements[0]->rawSQL().text;
    const auto &second = statements[1]->rawSQL().text;
    ASSERT_TRUE(first.storage());
    // Compares the storage handles themselves, so equal copies would not pass.
    EXPECT_EQ(first.storage(), second.storage());
    EXPECT_EQ(*first.storage(), "SELECT 1; SELECT 2;");
    EXPECT_EQ(statements[1]->text(), " SELECT 2;");
}
