/*
 * Builds small SQLite databases and checks the outline of tables, indexes, triggers and views that
 * EntityViewModel makes of them. A test hands the metadata service of a TestDatabase to a model,
 * loads it and reads the rows from entities() and a failure from message(). Loading is
 * asynchronous: loadEntities() only starts a read, so results may be read once isLoading() has
 * turned false. Later changes are written to the file with runSql() and reach the model through
 * another load or a schemaMightHaveChanged notification.
 */
#include "schema/EntityItemIds.h"
#include "schema/EntityViewModel.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"

#include "support/SchemaTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <stop_token>

using namespace schema_test;
using Kind = EntityType::Kind;

namespace {

class EntityViewModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("schema-tests"); }

    // Loads and waits for the outline or the failure.
    static void load(EntityViewModel &model)
    {
        model.loadEntities();
        // The wait relies on isLoading() being true as soon as loadEntities() returns; otherwise
        // it would end at once with the old outline. A timeout ends only this helper, so the
        // calling test still goes on.
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    }

    // The groups have a fixed order: 0 tables, 1 indexes, 2 triggers, 3 views. The optional is
    // dereferenced unchecked, which holds for groups because they carry a list even when empty.
    // Take the reference anew after a load.
    static const QList<EntityListItem> &group(const EntityViewModel &model, int index)
    {
        return *model.entities().at(index).children;
    }
};

TEST_F(EntityViewModelTest, anEmptyDatabaseGivesFourEmptyGroups)
{
    TestDatabase database("PRAGMA user_version = 1;");
    EntityViewModel model(database.service->metadata());
    load(model);
    ASSERT_EQ(model.entities().size(), 4);
    const char *names[] = {"TABLES (0)", "INDEXES (0)", "TRIGGERS (0)", "VIEWS (0)"};
    const char *prefixes[] = {"ta", "i", "tr", "v"};
    for (int i = 0; i < 4; ++i) {
        const EntityListItem &item = model.entities().at(i);
        EXPECT_EQ(item.name, QLatin1String(names[i]));
        EXPECT_EQ(item.type.kind, Kind::main);
        // A group without objects holds an empty list, while a leaf such as a column or trigger
        // holds no list; the two must stay distinct.
        ASSERT_TRUE(item.children.has_value());
        EXPECT_TRUE(item.children->isEmpty());
        EXPECT_EQ(item.id, EntityItemIds::group(QLatin1String(prefixes[i]), database.id));
    }
    EXPECT_FALSE(model.message().has_value());
}

TEST_F(EntityViewModelTest, listsUserObjectsAndHidesInternalTables)
{
    // AUTOINCREMENT makes SQLite create the internal table sqlite_sequence, which must not be
    // listed. The name sqlite1 only looks internal: the reserved prefix includes the underscore,
    // and a LIKE pattern with that underscore unescaped would match any character and hide sqlite1
    // too. Two tables remain.
    TestDatabase database("CREATE TABLE counter(id INTEGER PRIMARY KEY AUTOINCREMENT, n);"
                          "INSERT INTO counter(n) VALUES (1);"
                          "CREATE TABLE sqlite1(a);"
                          "CREATE VIEW v1 AS SELECT * FROM sqlite1;"
                          "CREATE TRIGGER tr1 AFTER INSERT ON sqlite1 BEGIN SELECT 1; END;");
    EntityViewModel model(database.service->metadata());
    load(model);
    EXPECT_EQ(model.entities().at(0).name, QStringLiteral("TABLES (2)"));
    EXPECT_NE(childNamed(group(model, 0), QStringLiteral("counter")), nullptr);
    EXPECT_NE(childNamed(group(model, 0), QStringLiteral("sqlite1")), nullptr);
    EXPECT_EQ(childNamed(group(model, 0), QStringLiteral("sqlite_sequence")), nullptr);
    const EntityListItem *trigger = childNamed(group(model, 2), QStringLiteral("tr1"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->type.kind, Kind::trigger);
    EXPECT_FALSE(trigger->children.has_value());
    ASSERT_NE(childNamed(group(model, 3), QStringLiteral("v1")), nullptr);
    EXPECT_EQ(childNamed(group(model, 3), QStringLiteral("v1"))->type.kind, Kind::view);
}

TEST_F(EntityViewModelTest, columnRowsShowTheirTypeAndAffinity)
{
    TestDatabase database("CREATE TABLE parent(x INTEGER PRIMARY KEY, y TEXT);"
                          "CREATE TABLE child(id INTEGER NOT NULL, untyped, name varchar(20), amount DECIMAL(5,2),"
                          " p INTEGER REFERENCES parent(x), q REFERENCES parent(y), PRIMARY KEY(id, q));");
    EntityViewModel model(database.service->metadata());
    load(model);
    const EntityListItem *child = childNamed(group(model, 0), QStringLiteral("child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->type, EntityType::table(TableType::table));
    ASSERT_TRUE(child->children.has_value());

    struct Case
    {
        const char *name;
        Kind kind;
        const char *tip;
    };
    // The label is the name, three spaces and the declared type, or BLOB where none is declared.
    // The tip follows SQLite's affinity rules: varchar(20) contains CHAR and gives TEXT,
    // DECIMAL(5,2) matches no named type and gives NUMERIC. Rows are compared by position, so they
    // must keep the order of declaration.
    const Case cases[] = {
        {"id   INTEGER NOT NULL", Kind::columnPrimaryKeyPart, "Type affinity: INTEGER"},
        {"untyped   BLOB", Kind::column, "Type affinity: BLOB"},
        {"name   varchar(20)", Kind::column, "Type affinity: TEXT"},
        {"amount   DECIMAL(5,2)", Kind::column, "Type affinity: NUMERIC"},
        {"p   INTEGER", Kind::columnIsForeignKey, "Type affinity: INTEGER"},
        {"q   BLOB", Kind::columnPrimaryAndForeignKey, "Type affinity: BLOB"},
    };
    ASSERT_EQ(child->children->size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const EntityListItem &row = child->children->at(qsizetype(i));
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(row.name, QString::fromUtf8(cases[i].name));
        EXPECT_EQ(row.type.kind, cases[i].kind);
        EXPECT_EQ(row.toolTip, QString::fromUtf8(cases[i].tip));
        EXPECT_FALSE(row.children.has_value());
    }
    const auto &reference = child->children->at(5).type.reference;
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(reference->table, QStringLiteral("parent"));
    EXPECT_EQ(reference->toColumn, QStringLiteral("y"));
    EXPECT_EQ(reference->fromColumn, QStringLiteral("q"));
}

TEST_F(EntityViewModelTest, indexRowsCarryTheirArrowsAndTheRowid)
{
    TestDatabase database("CREATE TABLE t(a, b); CREATE INDEX ix ON t(a DESC, b);");
    EntityViewModel model(database.service->metadata());
    load(model);
    ASSERT_EQ(model.entities().at(1).name, QStringLiteral("INDEXES (1)"));
    const EntityListItem &index = group(model, 1).at(0);
    EXPECT_EQ(index.name, QStringLiteral("ix"));
    EXPECT_EQ(index.type.kind, Kind::index);
    ASSERT_TRUE(index.children.has_value());
    // A descending key gets the up arrow, an ascending one the down arrow. SQLite ends each entry
    // of this index with the rowid, which has no column name and so appears as a third row, N/A.
    const QStringList expected{QStringLiteral("a \u2191"), QStringLiteral("b \u2193"), QStringLiteral("N/A \u2193")};
    ASSERT_EQ(index.children->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(index.children->at(i).name, expected.at(i));
        EXPECT_EQ(index.children->at(i).type.kind, Kind::column);
        EXPECT_FALSE(index.children->at(i).toolTip.has_value());
    }
    EXPECT_TRUE(index.children->at(2).id.endsWith(QStringLiteral("rowId")));
}

TEST_F(EntityViewModelTest, idsAreStableOverReloadsAndDistinctForNamesThatRunTogether)
{
    // Joined without a separator, table ab and column c would read abc, the same as the other
    // table's name. Both key columns of e1 are expressions without a name, so their ids must
    // differ by something other than the name.
    TestDatabase database("CREATE TABLE ab(c); CREATE TABLE abc(x); CREATE INDEX i1 ON ab(c);"
                          "CREATE INDEX e1 ON abc(lower(x), upper(x));");
    EntityViewModel model(database.service->metadata());
    load(model);
    QStringList first;
    collectIds(model.entities(), first);
    load(model);
    QStringList second;
    collectIds(model.entities(), second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), first.size());
}

TEST_F(EntityViewModelTest, aReloadSharesTheRowsThatDidNotChange)
{
    TestDatabase database("CREATE TABLE a(x); CREATE TABLE c(y); CREATE INDEX ix ON a(x);");
    EntityViewModel model(database.service->metadata());
    load(model);
    // This copy shares its buffers with the model and keeps them alive over the reload, so a new
    // list cannot land at an old address and make the pointer comparisons below pass by chance.
    const QList<EntityListItem> before = model.entities();
    runSql(database.path, "CREATE TABLE b(z); ALTER TABLE c ADD COLUMN w;");
    load(model);
    const auto columns = [](const QList<EntityListItem> &entities, const char *table) {
        return childNamed(*entities.at(0).children, QString::fromUtf8(table))->children->constData();
    };
    EXPECT_EQ(columns(model.entities(), "a"), columns(before, "a"));
    EXPECT_NE(columns(model.entities(), "c"), columns(before, "c"));
    EXPECT_EQ(group(model, 1).constData(), before.at(1).children->constData());
    EXPECT_NE(group(model, 0).constData(), before.at(0).children->constData());
    EXPECT_EQ(outlineLines(group(model, 0)).size(), 7); // a, x, b, z, c, y, w
}

TEST_F(EntityViewModelTest, aFailedReadKeepsTheOutlineAndItsMessageLastsUntilAReadSucceeds)
{
    TestDatabase database("CREATE TABLE t(a);");
    EntityViewModel model(database.service->metadata());
    load(model);
    const QStringList outline = outlineLines(model.entities());

    // A definition SQLite cannot parse makes every schema read fail.
    runSql(database.path, "PRAGMA writable_schema = ON;"
                          "INSERT INTO sqlite_schema VALUES ('table', 'bad', 'bad', 0, 'CREATE TABLE bad(');"
                          "PRAGMA schema_version = 1000; PRAGMA writable_schema = OFF;");
    load(model);
    ASSERT_TRUE(model.message().has_value());
    EXPECT_EQ(model.message()->type, Message::MessageType::error);
    EXPECT_TRUE(model.message()->content.startsWith(
        QStringLiteral("Unable to retrieve database schema. Underlying error: ")))
        << model.message()->content.toStdString();
    // The prefix is 54 characters long, so a size above 56 demands at least three characters of
    // the underlying error.
    EXPECT_GT(model.message()->content.size(), 56);
    EXPECT_EQ(outlineLines(model.entities()), outline);

    // writable_schema comes first because it lets SQLite work past the entry it cannot parse,
    // which would otherwise stop the DELETE as well. CREATE TABLE then changes the schema version,
    // so the service reads the schema again.
    runSql(database.path, "PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = 'bad';"
                          "PRAGMA writable_schema = OFF; CREATE TABLE u(b);");
    load(model);
    EXPECT_EQ(model.entities().at(0).name, QStringLiteral("TABLES (2)"));
    EXPECT_FALSE(model.message().has_value());
}

TEST_F(EntityViewModelTest, reloadsWhenAnotherEntryOfTheSameFileChangesItsSchema)
{
    TestDatabase database("CREATE TABLE t(a);");
    // A second entry, with its own id and connection, of the same file.
    const DatabaseID otherId = DatabaseID::create();
    const auto other = openService(database.path, otherId);
    EntityViewModel model(database.service->metadata());
    load(model);
    QSignalSpy changes(&model, &EntityViewModel::entitiesChanged);

    // A change of the schema of another file publishes nothing.
    TestDatabase unrelated("CREATE TABLE x(a);");
    runSql(unrelated.path, "CREATE TABLE y(b);");
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(unrelated.id)}});
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    test_support::drainEvents();
    EXPECT_EQ(changes.size(), 0);

    runSql(database.path, "CREATE TABLE u(b);");
    // Posted under otherId, not under the id the model was made with: the model has to recognise
    // the shared file, not just compare ids.
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(otherId)}});
    // Waits for the signal instead of isLoading(), which could still be false if the reload had
    // not begun.
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 1; }));
    EXPECT_EQ(model.entities().at(0).name, QStringLiteral("TABLES (2)"));
    other->close();
}

TEST_F(EntityViewModelTest, onlyTheNewestOfOverlappingLoadsIsPublished)
{
    TestDatabase database("CREATE TABLE t(a); CREATE INDEX ia ON t(a);");
    EntityViewModel model(database.service->metadata());
    QSignalSpy changes(&model, &EntityViewModel::entitiesChanged);
    // A statement that runs until stopped keeps the worker busy, so that no
    // load can be answered before the last one is asked for.
    std::stop_source busy;
    // The recursion has no end condition, so it is the stop token that ends this statement.
    const auto blocker = database.service->execute(
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"),
        ExecuteMode::stopOnFirstError, busy.get_token());
    model.loadEntities();
    model.loadEntities();
    model.loadEntities();
    busy.request_stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // An answer to a superseded load could still be queued; draining first makes the count of 1
    // cover all three loads.
    test_support::drainEvents();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(model.entities().at(0).name, QStringLiteral("TABLES (1)"));
}

} // namespace
