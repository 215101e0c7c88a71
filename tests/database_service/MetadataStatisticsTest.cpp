/*
 * Checks the size figures that the metadata service gives for tables, indexes and the whole file.
 * Most checks compare one answer with another: per-object rows with the file header, their sums
 * with the global figures, a limited list with the full one. Each test builds its database through
 * a MetadataFixture and waits for the service's futures with await. The last two tests bring their
 * own schema, one to interrupt a size read halfway, the other to compare two ways of totalling
 * page bytes under several file layouts.
 */
#include "database_service/DatabaseServiceError.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/DatabaseWorker.h"
#include "database_service/DefaultDatabaseService.h"
#include "support/MetadataFixture.h"
#include "support/ReadTripwire.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

QStringList namesOf(const QList<DBAggregateStats> &stats)
{
    QStringList names;
    for (const DBAggregateStats &row : stats)
        names.append(row.name);
    return names;
}

// The result refers into the list passed in, so that list must outlive it. A missing name throws,
// which fails the test at once instead of letting later checks run on made-up figures.
const DBAggregateStats &row(const QList<DBAggregateStats> &stats, const QString &name)
{
    for (const DBAggregateStats &row : stats) {
        if (row.name == name)
            return row;
    }
    throw std::runtime_error("no statistics for " + name.toStdString());
}

class MetadataStatisticsTest : public ::testing::Test {
protected:
    // Must stay above the reference below: members are initialised in declaration order, and the
    // service is obtained from the fixture.
    MetadataFixture fixture;
    DatabaseMetadataService &metadata = fixture.metadata();
};

} // namespace

TEST_F(MetadataStatisticsTest, topObjectStatsAreOrderedBySizeAndAddUpToTheFile)
{
    const QList<DBAggregateStats> all = await(metadata.topObjectStats(std::nullopt));
    const DatabaseHeader header = DefaultDatabaseFileService().databaseFile(fixture.path()).header;
    // Pages on the freelist belong to no table or index, so with any of them the per-object counts
    // could not add up to the page count checked further down.
    ASSERT_EQ(header.freelistPageCount, 0u);

    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().name, QStringLiteral("payments"));
    QSet<QUuid> ids;
    qint64 pages = 0;
    DBGlobalStats sums;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Sizes must not increase from one row to the next; equal neighbours are allowed.
        if (i > 0) {
            EXPECT_GE(all[i - 1].pgSize, all[i].pgSize) << all[i].name.toStdString();
        }
        EXPECT_EQ(all[i].pgSize, all[i].totalPagesUsed * header.effectivePageSize());
        ids.insert(all[i].id);
        pages += all[i].totalPagesUsed;
        sums.pgSize += all[i].pgSize;
        sums.unused += all[i].unused;
        sums.payload += all[i].payload;
    }
    // The set drops duplicates, so equal sizes prove that no two objects share an id.
    EXPECT_EQ(ids.size(), all.size());
    EXPECT_EQ(pages, header.databasePageCount);

    const DBGlobalStats global = await(metadata.globalStats());
    EXPECT_EQ(global, sums);
    EXPECT_EQ(global.pgSize, qint64(header.databasePageCount) * header.effectivePageSize());

    // The names cover the awkward cases: sqlite_schema has no entry of its own in the schema
    // table, one table name holds a double quote, and sqlite_autoindex_customers_1 is an index
    // that SQLite creates itself for a constraint.
    EXPECT_TRUE(row(all, QStringLiteral("sqlite_schema")).isTable);
    EXPECT_TRUE(row(all, QStringLiteral("notes_data")).isTable);
    EXPECT_TRUE(row(all, QStringLiteral("it\"s")).isTable);
    EXPECT_FALSE(row(all, QStringLiteral("orders_by_total")).isTable);
    EXPECT_FALSE(row(all, QStringLiteral("sqlite_autoindex_customers_1")).isTable);
    const DBAggregateStats &payments = row(all, QStringLiteral("payments"));
    // Only lower bounds are checked: over 300 cells, at least 300 * 200 = 60000 payload bytes, and
    // a largest payload above 200 bytes.
    EXPECT_GT(payments.ncell, 300);
    EXPECT_GE(payments.payload, 300 * 200);
    EXPECT_GT(payments.mxPayload, 200);
}

TEST_F(MetadataStatisticsTest, topObjectStatsHonoursTheLimit)
{
    const QList<DBAggregateStats> all = await(metadata.topObjectStats(std::nullopt));
    // A limit of 0 must give an empty list and not mean "no limit", which is what std::nullopt
    // stands for. The expected rows are a prefix of the full list, so the limit has to apply after
    // sorting.
    for (const qint64 limit : {0, 1, 5}) {
        const QList<DBAggregateStats> top = await(metadata.topObjectStats(limit));
        EXPECT_EQ(namesOf(top), namesOf(all).mid(0, limit)) << limit;
    }
    // A limit above the number of objects is no error and returns them all.
    EXPECT_EQ(await(metadata.topObjectStats(1000)).size(), all.size());
}

TEST_F(MetadataStatisticsTest, objectStatsGivesTheTableAndItsIndexes)
{
    const QList<DBAggregateStats> orders = await(metadata.objectStats(QStringLiteral("orders")));
    ASSERT_EQ(orders.size(), 3);
    EXPECT_EQ(orders[0].name, QStringLiteral("orders"));
    EXPECT_TRUE(orders[0].isTable);
    // The table comes first, then its indexes by falling size. The set keeps the test independent
    // of which index is larger; the order itself is checked by the size comparison below.
    EXPECT_EQ(QSet<QString>({orders[1].name, orders[2].name}),
              QSet<QString>({QStringLiteral("orders_by_total"), QStringLiteral("orders_large")}));
    EXPECT_FALSE(orders[1].isTable || orders[2].isTable);
    EXPECT_GE(orders[1].pgSize, orders[2].pgSize);

    const QList<DBAggregateStats> customers = await(metadata.objectStats(QStringLiteral("customers")));
    EXPECT_EQ(namesOf(customers), (QStringList{QStringLiteral("customers"), QStringLiteral("sqlite_autoindex_customers_1")}));
    EXPECT_EQ(namesOf(await(metadata.objectStats(QStringLiteral("it\"s")))), QStringList{QStringLiteral("it\"s")});
    // An unknown name is an empty answer, not a failed future.
    EXPECT_TRUE(await(metadata.objectStats(QStringLiteral("missing"))).isEmpty());
}

TEST(MetadataStatisticsEmptyFile, globalStatsOfAFileWithoutPagesFails)
{
    MetadataFixture fixture{QString()};
    EXPECT_TRUE(await(fixture.metadata().topObjectStats(std::nullopt)).isEmpty());
    // The same file gives an empty object list without failing, but has no global row to return.
    // ADD_FAILURE is reached only if nothing is thrown; an exception of another type escapes the
    // handler and fails the test too.
    try {
        (void)await(fixture.metadata().globalStats());
        ADD_FAILURE() << "globalStats did not fail";
    } catch (const DatabaseServiceError &error) {
        EXPECT_EQ(error, DatabaseServiceError::unexpectedResult(QStringLiteral("Unable to retrieve global database statistics")));
    }
}

// A size figure read gives way to a statement queued while dbstat visits the
// pages, runs again after it, and gives the figures of a read left alone.
TEST(MetadataStatisticsYield, aSizeReadYieldsToWorkQueuedWhileItRunsAndGivesTheSameFigures)
{
    ReadTripwire &tripwire = ReadTripwire::instance(); // before the connection opens
    MetadataFixture fixture(QStringLiteral(
        "BEGIN; CREATE TABLE wide(id INTEGER PRIMARY KEY, v); CREATE INDEX wide_v ON wide(v);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO wide(v) SELECT randomblob(1500) FROM n; COMMIT;"));
    DatabaseWorker &worker = fixture.service().worker();
    worker.setYieldGrace(std::chrono::milliseconds(0)); // yields at once
    // The worker waits here until the read is queued and the tripwire armed.
    std::promise<void> gate;
    // The shared future can be copied along with the lambda, which a plain std::future cannot.
    QFuture<void> held = worker.run([opened = gate.get_future().share()](SqliteConnection &) { opened.wait(); });
    QFuture<QList<DBAggregateStats>> figures = fixture.metadata().objectStats(QStringLiteral("wide"));
    // Starts as true so that the expectation below fails if the queued statement never runs.
    std::atomic<bool> figuresDoneAtSelect = true;
    QFuture<void> select;
    tripwire.arm(20, [&] {
        select = worker.run([&](SqliteConnection &connection) {
            connection.run("SELECT 1");
            // Sampled while the statement runs: false means that it got its turn before the size
            // read was complete.
            figuresDoneAtSelect = figures.isFinished();
        });
    });
    gate.set_value();
    await(held);
    // Awaited before select, because select is only assigned inside the tripwire callback, which
    // fires during this read.
    const QList<DBAggregateStats> yielded = await(figures);
    tripwire.disarm();
    await(select);
    EXPECT_FALSE(figuresDoneAtSelect.load());
    // The read starts over after yielding, yet it must deliver its list once.
    EXPECT_EQ(figures.resultCount(), 1);

    const QList<DBAggregateStats> alone = await(fixture.metadata().objectStats(QStringLiteral("wide")));
    ASSERT_EQ(namesOf(yielded), namesOf(alone));
    for (qsizetype i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone.at(i).name.toStdString());
        EXPECT_EQ(yielded.at(i).totalPagesUsed, alone.at(i).totalPagesUsed);
        EXPECT_EQ(yielded.at(i).payload, alone.at(i).payload);
        EXPECT_EQ(yielded.at(i).unused, alone.at(i).unused);
        EXPECT_EQ(yielded.at(i).pgSize, alone.at(i).pgSize);
    }
    // Shows that the table is big enough for the read to be interrupted: 2000 blobs of 1500 bytes
    // are 3,000,000 bytes, over 730 pages of 4096 bytes.
    EXPECT_GT(row(alone, QStringLiteral("wide")).totalPagesUsed, 500);
}

// The whole file's page bytes from its page counts equal dbstat's total, with
// pages on the freelist, pointer-map pages, any page size and pages still in
// the write-ahead log.
TEST(MetadataStatisticsPages, pageBytesInTreesEqualTheTotalOfDbstat)
{
    // Blob lengths run from 201 to 1700 bytes, since i stops at 1500. Deleting every third row
    // then takes out 500 rows and leaves free space behind.
    const QString rows = QStringLiteral(
        "CREATE TABLE t(a INTEGER PRIMARY KEY, b BLOB);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)"
        " INSERT INTO t(b) SELECT randomblob(200 + i % 3000) FROM n;"
        "CREATE INDEX t_b ON t(length(b));"
        "DELETE FROM t WHERE a % 3 = 0;");
    struct Case {
        const char *name;
        qint64 pageSize;
        const char *pragmas;
        const char *afterOpening;
    };
    const Case cases[] = {
        {"no auto-vacuum, 512-byte pages, a freelist", 512, "PRAGMA page_size = 512; PRAGMA auto_vacuum = NONE;", ""},
        {"full auto-vacuum", 4096, "PRAGMA page_size = 4096; PRAGMA auto_vacuum = FULL;", ""},
        {"incremental auto-vacuum, 64 KiB pages, a freelist", 65536,
         "PRAGMA page_size = 65536; PRAGMA auto_vacuum = INCREMENTAL;", ""},
        {"a write-ahead log not checkpointed", 4096, "PRAGMA journal_mode = WAL; PRAGMA auto_vacuum = INCREMENTAL;",
         "PRAGMA wal_autocheckpoint = 0; INSERT INTO t(b) SELECT randomblob(5000) FROM t; DELETE FROM t WHERE a % 5 = 0;"},
    };
    for (const Case &c : cases) {
        MetadataFixture fixture(QString::fromLatin1(c.pragmas) + rows);
        if (*c.afterOpening)
            fixture.exec(QString::fromLatin1(c.afterOpening));
        const qint64 pageBytes = await(fixture.metadata().pageBytesInTrees());
        // Counts every page of the file, including freelist and pointer-map pages. The strict
        // comparison below therefore proves that each case really has pages outside the trees;
        // under full auto-vacuum the pointer-map pages provide them.
        const qint64 fileBytes = await(fixture.metadata().pageCount()) * c.pageSize;
        EXPECT_EQ(pageBytes, await(fixture.metadata().globalStats()).pgSize) << c.name;
        EXPECT_LT(pageBytes, fileBytes) << c.name;
    }
}
