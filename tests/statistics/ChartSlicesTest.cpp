/*
 * Checks how database statistics become pie chart slices. Small helpers build rows and schemas
 * holding just the figures a test needs, and the tests pass them to ChartSlices and compare
 * values, labels, colours and kinds. Covered besides the plain mapping are the reuse of colours in
 * long lists, the slice for bytes not shown, and the object count.
 */
#include "statistics/ChartSlices.h"
#include "statistics/PieChartColors.h"

#include "support/StatisticsTestSupport.h"

#include "project/AppColor.h"

#include <gtest/gtest.h>

namespace {

DBAggregateStats stat(const QString &name, qint64 pgSize, bool isTable = true)
{
    DBAggregateStats row;
    // A fresh id per row, so that slices can be told apart by id.
    row.id = QUuid::createUuid();
    row.name = name;
    row.pgSize = pgSize;
    row.isTable = isTable;
    return row;
}

SchemaInformation schemaOf(int tables, int indexes)
{
    SchemaInformation schema;
    // Makes that many default-constructed entries; only their number matters here.
    schema.tables = QList<TableMeta>(tables);
    schema.indexes = QList<IndexMeta>(indexes);
    return schema;
}

class ChartSlicesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { statistics_test::ensureApplication(); }
    // GoogleTest builds a new fixture for each test, so this object lives through exactly one
    // test.
    statistics_test::EnglishLocale english;
};

TEST_F(ChartSlicesTest, SlicesTakeTheFiguresColoursAndKindsOfTheirObjects)
{
    const QList<SliceData> slices =
        ChartSlices::makeChartSlices({stat("orders", 4096), stat("orders_by_date", 1024, false)});
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[0].val, 4096.0);
    EXPECT_EQ(slices[1].val, 1024.0);
    EXPECT_EQ(slices[0].color, pieChartColors().at(0));
    EXPECT_EQ(slices[1].color, pieChartColors().at(1));
    EXPECT_EQ(slices[0].label, QStringLiteral("orders"));
    EXPECT_EQ(slices[0].subLabel, QStringLiteral("4 KB"));
    // An index is an index: its own icon in the legend, no table link.
    EXPECT_EQ(slices[0].type, ObjectType::table);
    EXPECT_EQ(slices[1].type, ObjectType::index);
    EXPECT_NE(slices[0].id, slices[1].id);

    // The same rows through makeSlices keep their kinds but carry no size text.
    const QList<SliceData> plain = ChartSlices::makeSlices({stat("orders", 4096), stat("orders_by_date", 1024, false)});
    EXPECT_FALSE(plain[0].subLabel);
    EXPECT_EQ(plain[1].type, ObjectType::index);
}

TEST_F(ChartSlicesTest, ColoursRepeatAfterTwentyOneSlices)
{
    QList<DBAggregateStats> stats;
    for (int i = 0; i < 23; ++i)
        stats.append(stat(QStringLiteral("t%1").arg(i), 100 - i));
    // With 21 colours, slice 21 starts again at colour 0 and slice 22 takes colour 1.
    const QList<SliceData> slices = ChartSlices::makeChartSlices(stats);
    EXPECT_EQ(pieChartColors().size(), 21);
    EXPECT_EQ(slices[21].color, pieChartColors().at(0));
    EXPECT_EQ(slices[22].color, pieChartColors().at(1));
}

TEST_F(ChartSlicesTest, TheRemainderSliceHoldsWhatTheShownSlicesLeave)
{
    QList<DBAggregateStats> five;
    for (int i = 0; i < 5; ++i)
        five.append(stat(QStringLiteral("t%1").arg(i), 18000));
    struct Case
    {
        const char *name;
        std::optional<DBGlobalStats> global;
        std::optional<double> remainder;
    };
    // The five slices add up to 5 * 18000 = 90000. A total of 100000 leaves 10000, a total of
    // 90000 leaves nothing and so no slice, and without totals there is nothing to subtract from.
    const QList<Case> cases{
        {"bytes left over", DBGlobalStats{100000, 0, 0}, 10000.0},
        {"every byte shown", DBGlobalStats{90000, 0, 0}, std::nullopt},
        {"no totals", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<SliceData> slice = ChartSlices::remainderSlice(five, c.global);
        // Ends the test on a mismatch, so the remainder read below is known to hold a value.
        ASSERT_EQ(slice.has_value(), c.remainder.has_value()) << c.name;
        if (!slice)
            continue;
        EXPECT_EQ(slice->val, *c.remainder);
        EXPECT_EQ(slice->label, QStringLiteral("Other tables & indexes"));
        EXPECT_EQ(slice->color, AppColor::standardGray());
        EXPECT_FALSE(slice->subLabel);
        EXPECT_FALSE(slice->type);
    }
    // Tables and indexes count alike: 4 + 3 = 7.
    EXPECT_EQ(ChartSlices::objectCount(schemaOf(4, 3)), 7);
    EXPECT_EQ(ChartSlices::objectCount(SchemaInformation{}), 0);
}

} // namespace
