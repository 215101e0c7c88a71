/*
 * Checks the pie chart without putting it on the screen: the order and shares in its legend, the
 * contrast of the legend's colours, the painted ring and the highlighting under the pointer. The
 * ring is painted into an image and judged by single pixels picked by angle and radius. The chart
 * sorts its slices once, and the legend and the ring both follow that order, so the angles tested
 * come from the sorted list and not from the order in which slices are given.
 */
#include "project/ColorContrast.h"
#include "statistics/PieChart.h"
#include "statistics/PieChartColors.h"
#include "statistics/PieChartLegendRow.h"
#include "statistics/PieChartRing.h"

#include "support/StatisticsTestSupport.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Each slice gets a fresh id, which is what highlighting goes by, so equal labels or colours would
// not be confused. A type of nullopt stands for a slice that is no single object.
SliceData slice(const QString &label, double val, QColor color, std::optional<ObjectType> type = ObjectType::table)
{
    return SliceData{QUuid::createUuid(), val, color, label, std::nullopt, type};
}

class PieChartTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { statistics_test::ensureApplication(); }

    static QStringList legendLines(const PieChart &chart)
    {
        QStringList lines;
        for (const SliceData &s : chart.slices())
            lines.append(s.label + QLatin1Char(' ') + chart.shareText(s));
        return lines;
    }

    // The colour of the ring at `degrees` clockwise from twelve o'clock.
    static QColor ringColourAt(const QImage &image, double degrees, double radiusShare = 0.37)
    {
        // Angle 0 points up and image rows run downwards, hence the sine for x and the subtracted
        // cosine for y. In a 200-pixel image 90 degrees gives a radius of 74 and the point (174,
        // 100).
        const double angle = degrees * std::numbers::pi / 180.0;
        const double r = image.width() * radiusShare;
        const int x = int(std::lround(image.width() / 2.0 + r * std::sin(angle)));
        const int y = int(std::lround(image.height() / 2.0 - r * std::cos(angle)));
        return image.pixelColor(x, y);
    }

    static QImage render(const PieChart &chart, const std::optional<QUuid> &highlighted = std::nullopt)
    {
        QImage image(200, 200, QImage::Format_ARGB32);
        // Starts fully transparent, so an alpha of 0 later means that nothing was painted there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PieChartRing::paintRing(painter, image.size(), chart.slices(), chart.total(), highlighted);
        return image;
    }

    statistics_test::EnglishLocale english;
    const QColor red{200, 0, 0};
    const QColor green{0, 150, 0};
    const QColor blue{0, 0, 200};
};

TEST_F(PieChartTest, TheLegendListsTheSlicesLargestFirstWithTheirShares)
{
    // Given unsorted on purpose. The sum is 4, so the shares are 3/4, 1/4 and 0, and the empty
    // slice keeps its legend line.
    PieChart chart({slice("one", 1, red), slice("none", 0, blue), slice("three", 3, green)});
    EXPECT_EQ(legendLines(chart), (QStringList{QStringLiteral("three (75.0%)"), QStringLiteral("one (25.0%)"),
                                               QStringLiteral("none (0.0%)")}));
    EXPECT_EQ(chart.slices().first().color, green); // each keeps its own colour

    chart.setSlices({slice("a", 1, red), slice("b", 2, green)});
    EXPECT_EQ(legendLines(chart), (QStringList{QStringLiteral("b (66.67%)"), QStringLiteral("a (33.33%)")}));

    // Equal values keep the order in which they were given, so the legend does not jump about
    // between reloads.
    chart.setSlices({slice("first", 5, red), slice("second", 5, green), slice("third", 5, blue)});
    EXPECT_EQ(legendLines(chart), (QStringList{QStringLiteral("first (33.33%)"), QStringLiteral("second (33.33%)"),
                                               QStringLiteral("third (33.33%)")}));

    chart.setSlices({slice("only", 42, red)});
    EXPECT_EQ(legendLines(chart), QStringList{QStringLiteral("only (100.0%)")});
}

// The palest of the chart's colours would vanish on a light window.
TEST_F(PieChartTest, EveryLegendColourStandsOutFromTheWindow)
{
    for (const QColor &window : {QColor(Qt::white), QColor(239, 239, 239), QColor(30, 30, 30)}) {
        for (const QColor &colour : pieChartColors()) {
            const QColor shown = PieChartLegendRow::iconColour(colour, window);
            EXPECT_GE(ColorContrast::ratio(shown, window), PieChartLegendRow::minimumIconContrast)
                << colour.name().toStdString() << " on " << window.name().toStdString();
            // A colour that already has enough contrast must come back unchanged. Without this
            // check, turning every colour black or white would pass.
            if (ColorContrast::ratio(colour, window) >= PieChartLegendRow::minimumIconContrast) {
                EXPECT_EQ(shown, colour) << colour.name().toStdString();
            }
        }
    }
}

TEST_F(PieChartTest, TheRingStartsAtTwelveAndRunsClockwise)
{
    const PieChart chart({slice("one", 1, red), slice("none", 0, blue), slice("three", 3, green)});
    const QImage image = render(chart);
    // "three" spans 0 to 270 degrees, "one" 270 to 360, "none" nothing.
    for (const double degrees : {5.0, 45.0, 90.0, 180.0, 265.0})
        EXPECT_EQ(ringColourAt(image, degrees), green) << degrees;
    // The samples stay 5 degrees away from the edges at 0 and 270, where neighbouring colours
    // could mix.
    for (const double degrees : {275.0, 300.0, 355.0})
        EXPECT_EQ(ringColourAt(image, degrees), red) << degrees;
    // The hole and the corners stay unpainted.
    EXPECT_EQ(image.pixelColor(100, 100).alpha(), 0);
    // A share of 0.2 is 40 pixels from the centre, still inside the hole.
    EXPECT_EQ(ringColourAt(image, 45, 0.2).alpha(), 0);
    EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0);

    // Index 1 of the sorted slices is "one", so the sample at 300 degrees changes colour and the
    // one at 90 does not.
    const QImage highlighted = render(chart, chart.slices().at(1).id);
    EXPECT_EQ(ringColourAt(highlighted, 300), pieChartHighlightColor());
    EXPECT_EQ(ringColourAt(highlighted, 90), green);

    // With no slices the total is 0; nothing may be painted, and no share may be worked out from
    // it.
    const QImage empty = render(PieChart());
    EXPECT_EQ(ringColourAt(empty, 90).alpha(), 0);
}

TEST_F(PieChartTest, PointingAtALegendRowHighlightsItsSlice)
{
    PieChart chart({slice("orders", 3, red), slice("orders_by_date", 2, green, ObjectType::index),
                    slice("Other tables & indexes", 1, blue, std::nullopt)});
    // The values 3, 2 and 1 are already in falling order, so the rows found match the order given
    // above.
    const QList<PieChartLegendRow *> rows = chart.findChildren<PieChartLegendRow *>();
    ASSERT_EQ(rows.size(), 3);
    struct Case
    {
        int row;
        bool underlined;
    };
    // Only the table's row is underlined; an index and the combined rest are highlighted without
    // it.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        PieChartLegendRow *row = rows.at(c.row);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        // Events are sent straight to the row, so the test needs neither a visible window nor a
        // real pointer.
        QCoreApplication::sendEvent(row, &enter);
        EXPECT_EQ(chart.highlighted(), row->slice().id);
        EXPECT_TRUE(row->isHighlighted());
        EXPECT_EQ(row->isLabelUnderlined(), c.underlined) << c.row;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(row, &leave);
        EXPECT_FALSE(chart.highlighted());
        EXPECT_FALSE(row->isHighlighted());
        EXPECT_FALSE(row->isLabelUnderlined());
    }
}

} // namespace
