/*
 * Pins down how counts, byte sizes and shares are written, first in an English locale and then in
 * a German one passed as an argument. The table-driven cases compare finished strings, so a change
 * in rounding, grouping or unit shows up at once.
 */
#include "statistics/StatisticsFormat.h"

#include "support/StatisticsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using statistics_test::EnglishLocale;

TEST(StatisticsFormatTest, FormatsInTheCurrentLocale)
{
    // Must come before the list, because the calls in it run while the list is being built.
    const EnglishLocale english;
    struct Case
    {
        QString actual;
        QString expected;
    };
    // Both percent forms round to at most two decimals. The legend keeps at least one, the table
    // drops trailing zeros: 0.5 is "50.0%" in the legend and "50%" in the table.
    const QList<Case> cases{
        {StatisticsFormat::grouped(65536), QStringLiteral("65,536")},
        {StatisticsFormat::grouped(32768), QStringLiteral("32,768")},
        {StatisticsFormat::grouped(-1), QStringLiteral("-1")},
        {StatisticsFormat::groupedBytes(1234567), QStringLiteral("1,234,567 bytes")},
        {StatisticsFormat::byteCount(1234567), QStringLiteral("1.2 MB")},
        {StatisticsFormat::byteCount(4096), QStringLiteral("4 KB")},
        {StatisticsFormat::legendPercent(0.75), QStringLiteral("75.0%")},
        {StatisticsFormat::legendPercent(0.25), QStringLiteral("25.0%")},
        {StatisticsFormat::legendPercent(0.0), QStringLiteral("0.0%")},
        {StatisticsFormat::legendPercent(1.0), QStringLiteral("100.0%")},
        {StatisticsFormat::legendPercent(0.5), QStringLiteral("50.0%")},
        {StatisticsFormat::legendPercent(1.0 / 3.0), QStringLiteral("33.33%")},
        {StatisticsFormat::legendPercent(2.0 / 3.0), QStringLiteral("66.67%")},
        {StatisticsFormat::tablePercent(0.5), QStringLiteral("50%")},
        {StatisticsFormat::tablePercent(0.1234), QStringLiteral("12.34%")},
        {StatisticsFormat::tablePercent(1.0 / 3.0), QStringLiteral("33.33%")},
        {StatisticsFormat::tablePercent(0.75), QStringLiteral("75%")},
        {StatisticsFormat::tablePercent(0.255), QStringLiteral("25.5%")},
        {StatisticsFormat::tablePercent(0.004), QStringLiteral("0.4%")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(StatisticsFormatTest, FollowsAnotherLocale)
{
    // The locale is passed in, so the result does not depend on the current one, which stays
    // untouched.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(StatisticsFormat::grouped(65536, german), QStringLiteral("65.536"));
    EXPECT_EQ(StatisticsFormat::tablePercent(0.1234, german), QStringLiteral("12,34%"));
}

} // namespace
