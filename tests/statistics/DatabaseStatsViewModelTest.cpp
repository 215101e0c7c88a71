/*
 * Tests the model that loads a database's size figures, on a real file with twelve tables and
 * three indexes. Most tests put a ControlledMetadataService between the model and the real
 * service, which records calls, holds answers back until release(), answers early or reports
 * dbstat as missing. That lets them fix the order in which the answers of overlapping loads
 * arrive. The rules they pin down are that a load publishes its figures in one signal, that only
 * the newest load may publish or end the refreshing, and that a failure leaves a text.
 */
#include "statistics/DatabaseStatsViewModel.h"

#include "support/StatisticsTestSupport.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using statistics_test::ControlledMetadataService;
using statistics_test::TestDatabase;
using statistics_test::waitFor;

class DatabaseStatsViewModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { statistics_test::ensureApplication(); }

    // Twelve tables of growing size, the first three with an index.
    TestDatabase db{statistics_test::tablesSql(12, 20, 3)};

    // A model whose loads go through a controlled copy of the real service.
    std::unique_ptr<DatabaseStatsViewModel> controlledModel(const std::shared_ptr<ControlledMetadataService> &metadata)
    {
        // The provider holds a shared pointer, so the controlled service lives at least as long as
        // the model, and the test can change its switches between loads.
        return std::make_unique<DatabaseStatsViewModel>(
            db.database, [metadata]() -> std::shared_ptr<DatabaseMetadataService> { return metadata; });
    }

    // load() sets refreshingData before it returns, so a wait begun after it cannot miss the load.
    // On an idle model this returns true at once.
    static bool loadEnds(DatabaseStatsViewModel &model)
    {
        return waitFor([&] { return !model.refreshingData(); });
    }
};

TEST_F(DatabaseStatsViewModelTest, AFullLoadPublishesAllFiguresTogether)
{
    DatabaseStatsViewModel model(db.database, db.registry);
    EXPECT_FALSE(model.chartStats() || model.allStats() || model.global() || model.schema() || model.tableCount());
    EXPECT_EQ(model.selectedLimit(), DatabaseStatsViewModel::Limit::ten);
    QSignalSpy published(&model, &DatabaseStatsViewModel::statisticsChanged);
    model.load();
    EXPECT_TRUE(model.refreshingData());
    ASSERT_TRUE(loadEnds(model));
    // One signal for all figures: a listener does not see new totals beside an old table.
    ASSERT_EQ(published.size(), 1);
    EXPECT_FALSE(model.errorMessage());

    // The pages of all objects add up to the file.
    const qint64 fileBytes = statistics_test::queryInteger(db.path, "PRAGMA page_count")
                             * statistics_test::queryInteger(db.path, "PRAGMA page_size");
    EXPECT_EQ(model.global()->pgSize, fileBytes);

    // The chart's objects: the ten largest, largest first; the table's: all.
    ASSERT_EQ(model.chartStats()->size(), 10);
    // Row counts grow with the table's number, so t12 is the largest.
    EXPECT_EQ(model.chartStats()->first().name, QStringLiteral("t12"));
    // Equal neighbours are allowed, since small objects often take the same number of pages.
    for (qsizetype i = 1; i < model.chartStats()->size(); ++i)
        EXPECT_GE(model.chartStats()->at(i - 1).pgSize, model.chartStats()->at(i).pgSize);
    // 12 tables, 3 indexes and the schema table.
    EXPECT_EQ(model.allStats()->size(), 16);
    // With no free pages in the file, the objects' sizes must add up to it exactly; a row left out
    // or counted twice would break the sum.
    qint64 allBytes = 0;
    for (const DBAggregateStats &row : *model.allStats())
        allBytes += row.pgSize;
    EXPECT_EQ(allBytes, fileBytes);

    EXPECT_EQ(model.schema()->tables->size(), 12);
    EXPECT_EQ(model.schema()->indexes->size(), 3);
    // Table n has n * 20 rows, so t7 has 7 * 20 = 140.
    EXPECT_EQ(model.tableCount()->value(QStringLiteral("t7")), 140);
}

TEST_F(DatabaseStatsViewModelTest, AnswersInBeforeTheyAreAwaitedStillEndTheLoadLater)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    // The answer is already there when the model receives it. The load must still end on a later
    // turn of the event loop, so that a caller sees the same order of events as with a slow
    // answer.
    metadata->answerBeforeReturning = true;
    auto model = controlledModel(metadata);
    QSignalSpy published(model.get(), &DatabaseStatsViewModel::statisticsChanged);
    model->load();
    EXPECT_TRUE(model->refreshingData());
    EXPECT_EQ(published.size(), 0);
    ASSERT_TRUE(loadEnds(*model));
    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(model->allStats()->size(), 16);
}

TEST_F(DatabaseStatsViewModelTest, ChoosingALimitReloadsTheChartAlone)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    auto model = controlledModel(metadata);
    model->load();
    ASSERT_TRUE(loadEnds(*model));
    // One scan of dbstat gives the chart, the table and the totals.
    EXPECT_EQ(metadata->topObjectStatsLimits, (QList<std::optional<qint64>>{std::nullopt}));
    // Made after the first load has ended, so the spies record only what the change of limit
    // causes.
    QSignalSpy published(model.get(), &DatabaseStatsViewModel::statisticsChanged);
    QSignalSpy refreshing(model.get(), &DatabaseStatsViewModel::refreshingDataChanged);

    model->setSelectedLimit(DatabaseStatsViewModel::Limit::twenty);
    // The file has 12 + 3 + 1 = 16 objects, fewer than the limit of 20, so the chart gets them
    // all.
    ASSERT_TRUE(waitFor([&] { return model->chartStats()->size() == 16; }));
    EXPECT_EQ(metadata->topObjectStatsLimits.last(), 20);
    // One call for the load and one for the new limit; the table and the totals are not fetched
    // again.
    EXPECT_EQ(metadata->topObjectStatsCalls, 2);
    EXPECT_TRUE(published.isEmpty());
    // The chart's own reload does not count as refreshing, so nothing that waits on refreshingData
    // is disturbed.
    EXPECT_TRUE(refreshing.isEmpty());

    EXPECT_EQ(DatabaseStatsViewModel::limitFromRawValue(20), DatabaseStatsViewModel::Limit::twenty);
    // A number that is not one of the limits gives an empty result, not the nearest limit.
    EXPECT_FALSE(DatabaseStatsViewModel::limitFromRawValue(15));
}

TEST_F(DatabaseStatsViewModelTest, WithoutDbstatTheLoadEndsWithTheServicesText)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    metadata->withoutDbstat = true;
    auto model = controlledModel(metadata);
    model->load();
    ASSERT_TRUE(loadEnds(*model));
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("A required compile time option is missing: ENABLE_DBSTAT_VTAB is required"));
    // A failed load publishes no part of its figures, not even those that do arrive.
    EXPECT_FALSE(model->chartStats() || model->allStats() || model->global() || model->schema() || model->tableCount());
}

TEST_F(DatabaseStatsViewModelTest, AGoodLoadClearsTheLastError)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    metadata->withoutDbstat = true;
    auto model = controlledModel(metadata);
    model->load();
    ASSERT_TRUE(loadEnds(*model));
    // Makes sure there is an error to clear; without it the last expectation could pass for
    // nothing.
    ASSERT_TRUE(model->errorMessage());

    metadata->withoutDbstat = false;
    model->load();
    ASSERT_TRUE(loadEnds(*model));
    EXPECT_TRUE(model->global());
    EXPECT_FALSE(model->errorMessage()) << model->errorMessage().value_or(QString()).toStdString();
}

TEST_F(DatabaseStatsViewModelTest, AnOlderLoadsAnswerIsDropped)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    auto model = controlledModel(metadata);
    // The first load's first answer is held back until after a second load.
    metadata->holdTopObjectStats = true;
    model->load();
    // Holding applies to calls made while the flag is set, so the first load's call stays held and
    // the second load can finish.
    metadata->holdTopObjectStats = false;
    // Changes the file between the two loads, so that their answers differ: 13 tables and not 12.
    statistics_test::runSql(db.path, QStringLiteral("CREATE TABLE later(x); INSERT INTO later VALUES (1);"));
    model->load();
    ASSERT_TRUE(loadEnds(*model));
    ASSERT_EQ(model->schema()->tables->size(), 13);
    const qint64 newest = model->global()->pgSize;

    QSignalSpy published(model.get(), &DatabaseStatsViewModel::statisticsChanged);
    QSignalSpy refreshing(model.get(), &DatabaseStatsViewModel::refreshingDataChanged);
    // Now the first load's answer comes in, after the newer load has ended. Taking it would put
    // the older size back.
    metadata->release();
    statistics_test::drainEvents();
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(refreshing.isEmpty());
    EXPECT_EQ(model->global()->pgSize, newest);
}

TEST_F(DatabaseStatsViewModelTest, AnOlderLoadEndingFirstLeavesTheNewerOneRefreshing)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    auto model = controlledModel(metadata);
    model->load();
    // The second load waits on its first answer while the first one's
    // answers come in; they must neither publish nor end the refreshing.
    metadata->holdTopObjectStats = true;
    model->load();
    metadata->holdTopObjectStats = false;
    QSignalSpy published(model.get(), &DatabaseStatsViewModel::statisticsChanged);
    // A fixed wait, because the right outcome is that nothing happens and there is no event to
    // wait for. It gives the first load's answers time to arrive.
    QTest::qWait(300);
    EXPECT_TRUE(model->refreshingData());
    EXPECT_TRUE(published.isEmpty());
    metadata->release();
    ASSERT_TRUE(loadEnds(*model));
    // The one signal belongs to the second load; the first never published.
    EXPECT_EQ(published.size(), 1);
}

TEST_F(DatabaseStatsViewModelTest, ReloadsOnItsOwnDatabasesNotifications)
{
    auto metadata = std::make_shared<ControlledMetadataService>(db.metadata());
    auto model = controlledModel(metadata);
    const QVariant own = QVariant::fromValue(db.id());
    const QVariant other = QVariant::fromValue(DatabaseID::create());
    struct Case
    {
        QString name;
        QVariantMap userInfo;
        bool reloads;
    };
    // The four notifications that reload do so only with this database's id. Another id, no id, a
    // value that is not an id and an unrelated notification are all ignored.
    const QList<Case> cases{
        {AppNotifications::schemaMightHaveChanged, {{AppNotifications::databaseIdKey, own}}, true},
        {AppNotifications::databaseSizeMightHaveChanged, {{AppNotifications::databaseIdKey, own}}, true},
        {AppNotifications::databaseContextChanged, {{AppNotifications::databaseIdKey, own}}, true},
        {AppNotifications::journalModeChanged, {{AppNotifications::databaseIdKey, own}}, true},
        {AppNotifications::schemaMightHaveChanged, {{AppNotifications::databaseIdKey, other}}, false},
        {AppNotifications::schemaMightHaveChanged, {}, false},
        {AppNotifications::schemaMightHaveChanged, {{AppNotifications::databaseIdKey, QStringLiteral("x")}}, false},
        {AppNotifications::projectDidChange, {{AppNotifications::databaseIdKey, own}}, false},
    };
    for (const Case &c : cases) {
        const int before = metadata->topObjectStatsCalls;
        NotificationCenter::instance().post(c.name, c.userInfo);
        // Checked with no wait in between: the model reacts while post() is still running, so the
        // state is already right when it returns.
        EXPECT_EQ(model->refreshingData(), c.reloads) << c.name.toStdString();
        // Lets this case's load finish, or its calls and its refreshing state would leak into the
        // next case.
        ASSERT_TRUE(loadEnds(*model));
        EXPECT_EQ(metadata->topObjectStatsCalls > before, c.reloads) << c.name.toStdString();
    }
}

TEST_F(DatabaseStatsViewModelTest, WithoutAServiceALoadEndsAtOnce)
{
    db.registry->close();
    DatabaseStatsViewModel model(db.database, db.registry);
    QSignalSpy refreshing(&model, &DatabaseStatsViewModel::refreshingDataChanged);
    model.load();
    EXPECT_FALSE(model.refreshingData());
    // Once on and once off, both within load(), so a listener that shows progress also gets the
    // end of it.
    EXPECT_EQ(refreshing.size(), 2);
    // Having no service is not an error: the model just stays empty.
    EXPECT_FALSE(model.errorMessage());
    EXPECT_FALSE(model.global());
}

} // namespace
