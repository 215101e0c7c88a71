#include "database_service/DatabaseWorker.h"
#include "database_service/DefaultDatabaseService.h"
#include "support/MetadataFixture.h"
#include "support/ReadTripwire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

QString manyTables(int count)
{
    QString script = QStringLiteral("BEGIN;");
    for (int i = 0; i < count; ++i)
        script += QStringLiteral("CREATE TABLE t%1(id INTEGER PRIMARY KEY, p REFERENCES T%2, v TEXT);"
                                 "CREATE INDEX t%1_v ON t%1(v);")
                      .arg(i)
                      .arg(i / 2);
    return script + QStringLiteral("COMMIT;");
}

} // namespace

TEST(SchemaOutline, holdsWhatTheSingleReadsGive)
{
    MetadataFixture fixture;
    DatabaseMetadataService &metadata = fixture.metadata();
    const auto outline = await(metadata.schemaOutline());

    EXPECT_EQ(outline->schema, await(metadata.schemaInformation(false)));
    for (const TableMeta &table : *outline->schema.tables) {
        SCOPED_TRACE(table.name.toStdString());
        ASSERT_TRUE(outline->tables.contains(table.name));
        EXPECT_EQ(outline->tables.value(table.name), await(metadata.tableInfo(table.name)));
    }
    for (const IndexMeta &index : *outline->schema.indexes) {
        SCOPED_TRACE(index.name.toStdString());
        EXPECT_EQ(outline->indexes.value(index.name), await(metadata.indexColumns(index.name)));
    }
}

TEST(SchemaOutline, isSharedAndAnsweredAgainUntilTheSchemaChanges)
{
    MetadataFixture fixture(manyTables(200));
    DatabaseMetadataService &metadata = fixture.metadata();
    // Each caller's future takes a continuation of its own.
    std::atomic<int> continued = 0;
    auto first = metadata.schemaOutline().then([&](const std::shared_ptr<const SchemaOutline> &outline) {
        ++continued;
        return outline;
    });
    auto second = metadata.schemaOutline().then([&](const std::shared_ptr<const SchemaOutline> &outline) {
        ++continued;
        return outline;
    });
    const auto read = await(first);
    EXPECT_EQ(await(second), read);
    EXPECT_EQ(continued.load(), 2);
    EXPECT_EQ(await(metadata.schemaOutline()), read);
    // "REFERENCES T100" is stored as the table's own spelling.
    EXPECT_EQ(read->tables.value(QStringLiteral("t199")).columns.at(1).references->table, QStringLiteral("t99"));

    fixture.exec(QStringLiteral("CREATE TABLE extra(x)"));
    const auto changed = await(metadata.schemaOutline());
    EXPECT_NE(changed, read);
    EXPECT_TRUE(changed->tables.contains(QStringLiteral("extra")));
}

TEST(SchemaOutline, theUsersWorkGoesAheadAndAChangeMeanwhileStartsItAgain)
{
    MetadataFixture fixture(manyTables(1000));
    auto outline = fixture.metadata().schemaOutline();
    // Queued behind the read's first step, run before its others.
    fixture.exec(QStringLiteral("CREATE TABLE added(x)"));
    EXPECT_FALSE(outline.isFinished());
    const auto read = await(outline);
    EXPECT_EQ(read->tables.size(), 1001);
    EXPECT_TRUE(read->tables.contains(QStringLiteral("added")));
    EXPECT_EQ(read->indexes.size(), 1000);
}

// SQLite's parse of the whole schema, made by the read's first statement on a
// new connection, gives way to a statement queued while it reads the schema's
// pages; the connection parses again afterwards and the read gives the
// outline of a read left alone.
TEST(SchemaOutline, theSchemaParseYieldsToAStatementAndTheOutlineIsTheSame)
{
    ReadTripwire &tripwire = ReadTripwire::instance(); // before the connection opens
    MetadataFixture fixture(manyTables(2000));
    DatabaseWorker &worker = fixture.service().worker();
    worker.setYieldGrace(std::chrono::milliseconds(0)); // yields at once
    await(worker.run([](SqliteConnection &) {})); // opened
    const int before = tripwire.reads();
    std::atomic<int> readsAtSelect = 0;
    QFuture<void> select;
    tripwire.arm(10, [&] {
        select = worker.run([&](SqliteConnection &connection) {
            connection.run("SELECT 1");
            readsAtSelect = tripwire.reads() - before;
        });
    });
    const auto outline = await(fixture.metadata().schemaOutline());
    tripwire.disarm();
    await(select);

    MetadataFixture reference(manyTables(2000));
    // Left alone, the parse reads every page of the schema before anything
    // else runs.
    const auto schemaPages = await(reference.service().worker().run([](SqliteConnection &connection) {
        return connection.singleText("SELECT count(*) FROM dbstat WHERE name IN ('sqlite_schema', 'sqlite_master')");
    }));
    ASSERT_TRUE(schemaPages);
    EXPECT_LT(readsAtSelect.load(), std::stoi(*schemaPages) / 2);

    const auto alone = await(reference.metadata().schemaOutline());
    EXPECT_EQ(outline->schema, alone->schema);
    EXPECT_EQ(outline->tables, alone->tables);
    EXPECT_EQ(outline->indexes, alone->indexes);
    EXPECT_EQ(outline->tables.size(), 2000);
}
