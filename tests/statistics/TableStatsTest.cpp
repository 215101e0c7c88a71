/*
 * Checks how the size of one table within its database is reported, from the sentences alone up to
 * a section inside the schema window. The text and detail view tests work on hand-made rows, so
 * their expected numbers are exact. The loading tests run against a real SQLite file and poll with
 * waitFor until the detail view or an error appears, because the statistics arrive asynchronously.
 * Labels are looked up by object name, which makes those names part of what is checked.
 */
#include "schema/SchemaDetail.h"
#include "schema/SchemaWindow.h"
#include "schema/TableStatisticsSection.h"
#include "statistics/DBTableStatsView.h"
#include "statistics/DbTableStatsDetailView.h"
#include "statistics/PieChart.h"
#include "statistics/StatsViewModel.h"
#include "statistics/TableStatsTexts.h"

#include "support/StatisticsTestSupport.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using statistics_test::TestDatabase;

// Sizes are in bytes. Leaving `unused` at 0 describes completely filled pages, and each call draws
// a fresh id, so rows stay distinct even under equal names.
DBAggregateStats row(const QString &name, bool isTable, qint64 pgSize, qint64 unused = 0)
{
    DBAggregateStats stats;
    stats.id = QUuid::createUuid();
    stats.name = name;
    stats.isTable = isTable;
    stats.pgSize = pgSize;
    stats.unused = unused;
    return stats;
}

// Keeps the chart's own order, so comparing the list checks the order of the slices as well as
// their sizes.
QStringList sliceLabels(const PieChart &chart)
{
    QStringList labels;
    for (const SliceData &slice : chart.slices())
        labels.append(slice.label + QLatin1Char('=') + QString::number(slice.val));
    return labels;
}

// A missing label gives a null string, so an expectation of some text fails instead of crashing.
QString labelText(const QWidget &parent, const char *objectName)
{
    const auto *label = parent.findChild<QLabel *>(QString::fromLatin1(objectName));
    return label ? label->text() : QString();
}

class TableStatsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { statistics_test::ensureApplication(); }
    // Being a fixture member, it is set before each test body and restored afterwards; texts such
    // as "33.33%" depend on its decimal point.
    statistics_test::EnglishLocale english;
};

TEST_F(TableStatsTest, ConsumptionAndPackingTexts)
{
    // The share has at most two decimals and no trailing zeros: 1000 / 4000 is 25%, 4096 / 12288
    // is 33.33%.
    EXPECT_EQ(TableStatsTexts::consumption(1000, 4000),
              QStringLiteral("The Table and its indexes consume 25% (1 KB) of the overall size (4 KB)."));
    EXPECT_EQ(TableStatsTexts::consumption(4096, 12288),
              QStringLiteral("The Table and its indexes consume 33.33% (4 KB) of the overall size (12 KB)."));
    struct Case
    {
        QList<DBAggregateStats> stats;
        std::optional<QString> packing;
    };
    // Only the table's row counts, wherever it stands: (4096 - 1024) / 4096 is 75%, and (8000 -
    // 1000) / 8000 is 87.5% despite the nearly empty index before it. Without a table row there is
    // no text at all.
    const QList<Case> cases{
        {{row("orders", true, 4096, 1024)}, QStringLiteral("Packing efficiency of table data: 75%.")},
        {{row("by_date", false, 4096, 4000), row("orders", true, 8000, 1000)},
         QStringLiteral("Packing efficiency of table data: 87.5%.")},
        {{row("by_date", false, 4096, 1024)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TableStatsTexts::packingEfficiency(c.stats), c.packing);
}

TEST_F(TableStatsTest, TheToggleIsOfferedFromTwoRowsAndDropsTheOtherTables)
{
    // The view is never shown, so isVisible() would be false in any case; isHidden() tells whether
    // the toggle itself was hidden. The remainder slice is 4000 - 1000 = 3000 and comes first.
    DbTableStatsDetailView single({row("orders", true, 1000)}, 4000);
    EXPECT_TRUE(single.findChild<QCheckBox *>()->isHidden());
    EXPECT_EQ(labelText(single, "table-stats-title"), QStringLiteral("Table: database relative size"));
    EXPECT_EQ(sliceLabels(single.chart()), (QStringList{"Other tables & indexes=3000", "orders=1000"}));

    DbTableStatsDetailView pair({row("orders", true, 600), row("orders_by_date", false, 400)},
                                4000);
    auto *toggle = pair.findChild<QCheckBox *>();
    EXPECT_FALSE(toggle->isHidden());
    EXPECT_EQ(toggle->text(), QStringLiteral("Show other tables"));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(pair.chart().slices().size(), 3);
    // Unchecking removes the 3000 byte remainder and leaves the two rows, table first. The
    // consumption text still measures their 1000 bytes against the whole 4000.
    toggle->click();
    EXPECT_EQ(labelText(pair, "table-stats-title"), QStringLiteral("Table & Indexes: relative size"));
    EXPECT_EQ(sliceLabels(pair.chart()), (QStringList{"orders=600", "orders_by_date=400"}));
    EXPECT_EQ(pair.chart().slices().at(1).type, ObjectType::index);
    EXPECT_EQ(labelText(pair, "table-stats-consumption"),
              QStringLiteral("The Table and its indexes consume 25% (1 KB) of the overall size (4 KB)."));
}

TEST_F(TableStatsTest, TheViewLoadsATableAndItsIndexes)
{
    // The 500 rows of 100 characters fill both the table and its index, while `other` owns a page
    // even when empty, so the remainder is not zero.
    TestDatabase db(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, placed TEXT);"
                                   "CREATE INDEX orders_by_date ON orders(placed);"
                                   "CREATE TABLE other(x);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                                   " INSERT INTO orders(placed) SELECT printf('%.100c', 'd') FROM n;"));
    DBTableStatsView view(db.metadata(), QStringLiteral("orders"));
    view.show();
    ASSERT_TRUE(statistics_test::waitFor([&] { return view.detail() != nullptr; }));
    // The remainder slice has no object type, hence nothing after its bar. Sorting removes any
    // dependence on slice order; "orders_by_date" precedes "orders|table" because '_' sorts before
    // '|'.
    QStringList kinds;
    for (const SliceData &slice : view.detail()->chart().slices())
        kinds.append(slice.label + QLatin1Char('|') + (slice.type ? objectTypeName(*slice.type) : QString()));
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"Other tables & indexes|", "orders_by_date|index", "orders|table"}));
    // Only the openings are compared, since the figures depend on how SQLite lays out its pages.
    EXPECT_TRUE(labelText(*view.detail(), "table-stats-consumption").startsWith("The Table and its indexes consume "));
    EXPECT_TRUE(labelText(*view.detail(), "table-stats-packing").startsWith("Packing efficiency of table data: "));
}

// Once the program installs it, a table's schema window carries the table's
// size section beside its indexes.
TEST_F(TableStatsTest, TheSchemaWindowShowsTheInstalledSizeSection)
{
    TestDatabase db(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, placed TEXT);"));
    TableStatisticsSection::install(
        [](const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table) -> QWidget * {
            return new DBTableStatsView(metadata, table);
        });
    SchemaWindow window(db.metadata(), QStringLiteral("orders"));
    window.show();
    ASSERT_TRUE(statistics_test::waitFor([&] { return window.detail() != nullptr; }));
    auto *section = window.detail()->findChild<DBTableStatsView *>(QStringLiteral("schema-table-statistics"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->width(), 480);
    // The section loads its own statistics, so it needs a second wait after the window's detail
    // has appeared.
    EXPECT_TRUE(statistics_test::waitFor([&] { return section->detail() != nullptr; }));
    TableStatisticsSection::install({});
}

TEST_F(TableStatsTest, AFailureShowsItsTextAndKeepsTheProgressIndicator)
{
    TestDatabase db(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY);"));
    // Fetched before the close because db.metadata() goes through the registry; the view then
    // loads through a service whose connection is gone.
    const auto metadata = db.metadata();
    db.service()->close();
    DBTableStatsView view(metadata, QStringLiteral("orders"));
    view.show();
    ASSERT_TRUE(statistics_test::waitFor([&] { return view.viewModel().errorMessage().has_value(); }));
    EXPECT_EQ(labelText(view, "table-stats-error"), QStringLiteral("The connection to the database is not available"));
    EXPECT_FALSE(view.findChild<QWidget *>(QStringLiteral("table-stats-progress"))->isHidden());
    EXPECT_EQ(view.detail(), nullptr);
}

} // namespace
