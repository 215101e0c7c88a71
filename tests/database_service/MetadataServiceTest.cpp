#include "database_service/DatabaseServiceError.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/SqliteError.h"
#include "support/MetadataFixture.h"

#include <QSet>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

// Works for tables, indexes, triggers, views and columns alike, and keeps their order, so
// comparing the names also checks the sorting.
QStringList namesOf(const auto &list)
{
    QStringList names;
    for (const auto &entry : list)
        names.append(entry.name);
    return names;
}

// Returns a reference into `info`, which must therefore be a named object that outlives it and not
// the temporary result of an await. An unknown name throws, as there is no column to refer to.
const ColumnInfo &column(const TableInfo &info, const QString &name)
{
    for (const ColumnInfo &column : info.columns) {
        if (column.name == name)
            return column;
    }
    throw std::runtime_error("no column " + name.toStdString());
}

// The error of type `Error` that a call throws (directly or through its
// future); fails the test when it throws nothing or something else.
template <class Error>
std::optional<Error> errorOf(const std::function<void()> &call)
{
    // The expected type is caught first; were it derived from std::exception, the other order
    // would report it as unexpected. A value outside both types passes through to the test
    // framework.
    try {
        call();
    } catch (const Error &error) {
        return error;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "unexpected error: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "nothing was thrown";
    return std::nullopt;
}

class MetadataServiceTest : public ::testing::Test {
protected:
    // Declared first because `held` is initialised from it; on destruction the order is reversed
    // and `held` lets go before the fixture.
    MetadataFixture fixture;
    // Held as a caller would hold it, beyond the service's own reference.
    std::shared_ptr<DatabaseMetadataService> held = fixture.service().metadata();
    // Stays valid for the whole test, since `held` keeps the object alive even when the service
    // drops its own reference.
    DatabaseMetadataService &metadata = *held;
};

} // namespace

TEST_F(MetadataServiceTest, schemaListsAreSortedWithTheirTableTypes)
{
    const SchemaInformation schema = await(metadata.schemaInformation(false));

    // The four lists are optional and are dereferenced below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(schema.tables && schema.indexes && schema.trigger && schema.views);
    // "sqlite1" and "SQLiteData" are user tables: only a real "sqlite_" prefix
    // marks SQLite's own objects.
    const QList<TableMeta> expectedTables{
        {QStringLiteral("SQLiteData"), TableType::table},      {QStringLiteral("customers"), TableType::table},
        {QStringLiteral("employees"), TableType::table},       {QStringLiteral("it\"s"), TableType::table},
        {QStringLiteral("notes"), TableType::virtual_},        {QStringLiteral("notes_config"), TableType::shadow},
        {QStringLiteral("notes_content"), TableType::shadow},  {QStringLiteral("notes_data"), TableType::shadow},
        {QStringLiteral("notes_docsize"), TableType::shadow},  {QStringLiteral("notes_idx"), TableType::shadow},
        {QStringLiteral("orders"), TableType::table},          {QStringLiteral("payments"), TableType::table},
        {QStringLiteral("sqlite1"), TableType::table},
    };
    // Order counts in this comparison: capitals come before small letters, so SQLiteData leads the
    // list. The notes_ tables belong to the FTS5 table and are told apart from user tables by
    // their type.
    EXPECT_EQ(*schema.tables, expectedTables);
    // The automatic index of customers is left out, as its name has the reserved prefix.
    EXPECT_EQ(namesOf(*schema.indexes), (QStringList{QStringLiteral("orders_by_total"), QStringLiteral("orders_large")}));
    EXPECT_EQ(namesOf(*schema.trigger), QStringList{QStringLiteral("orders_count")});
    EXPECT_EQ(namesOf(*schema.views), QStringList{QStringLiteral("big_orders")});
}

TEST_F(MetadataServiceTest, internalObjectsAreListedOnlyOnRequest)
{
    const SchemaInformation schema = await(metadata.schemaInformation(true));

    const QStringList tables = namesOf(*schema.tables);
    // The two names differ first after "sqlite", where "1" sorts before "_", so the internal table
    // comes last.
    EXPECT_EQ(tables.mid(tables.size() - 2), (QStringList{QStringLiteral("sqlite1"), QStringLiteral("sqlite_sequence")}));
    EXPECT_EQ(namesOf(*schema.indexes),
              (QStringList{QStringLiteral("orders_by_total"), QStringLiteral("orders_large"),
                           QStringLiteral("sqlite_autoindex_customers_1")}));
}

TEST_F(MetadataServiceTest, tableInfoDescribesColumnsAndTheirForeignKeys)
{
    const TableInfo customers = await(metadata.tableInfo(QStringLiteral("customers")));
    EXPECT_EQ(customers.tableName, QStringLiteral("customers"));
    // The optional is tested before startsWith() is called on it.
    EXPECT_TRUE(customers.storedDDL && customers.storedDDL->startsWith(QLatin1String("CREATE TABLE customers(")));
    // Page 1 holds the schema table itself, so the root page of an ordinary table is a later one.
    EXPECT_GT(customers.rootPage, 1);
    EXPECT_EQ(namesOf(customers.columns), (QStringList{QStringLiteral("id"), QStringLiteral("name"),
                                                       QStringLiteral("email"), QStringLiteral("score")}));
    const ColumnInfo &id = column(customers, QStringLiteral("id"));
    EXPECT_TRUE(id.isPartofPrimaryKeyConstraint);
    EXPECT_EQ(id.typeAffinity, ColumnInfo::Affinity::INTEGER);
    EXPECT_TRUE(column(customers, QStringLiteral("name")).isNotNull);
    const ColumnInfo &email = column(customers, QStringLiteral("email"));
    EXPECT_EQ(email.declaredType, QStringLiteral("varchar(20)"));
    EXPECT_EQ(email.typeAffinity, ColumnInfo::Affinity::TEXT);
    // The default is the SQL text of the expression, with its quotes, not the evaluated string.
    EXPECT_EQ(email.defaultValue, QStringLiteral("'none'"));
    EXPECT_FALSE(email.isPartofPrimaryKeyConstraint);
    const ColumnInfo &score = column(customers, QStringLiteral("score"));
    // A column declared without a type has no type at all, rather than an empty one, and takes
    // BLOB affinity.
    EXPECT_EQ(score.declaredType, std::nullopt);
    EXPECT_EQ(score.typeAffinity, ColumnInfo::Affinity::BLOB);
    EXPECT_EQ(score.defaultValue, std::nullopt);
    EXPECT_FALSE(score.references);

    // The REFERENCES clause says "Customers"; the key names the table as stored.
    const TableInfo orders = await(metadata.tableInfo(QStringLiteral("orders")));
    EXPECT_EQ(column(orders, QStringLiteral("customer_id")).references,
              (ColumnInfo::ForeignKey{QStringLiteral("customers"), QStringLiteral("customer_id"), QStringLiteral("id"),
                                      QStringLiteral("NO ACTION"), QStringLiteral("CASCADE")}));
    EXPECT_EQ(column(orders, QStringLiteral("amount")).typeAffinity, ColumnInfo::Affinity::NUMERIC);
    EXPECT_EQ(column(orders, QStringLiteral("total")).typeAffinity, ColumnInfo::Affinity::REAL);

    // "REFERENCES orders" without a column refers to the primary key.
    const TableInfo payments = await(metadata.tableInfo(QStringLiteral("payments")));
    // SQLite leaves the target column of such a key null, so the service has to look up the
    // primary key of orders to fill in "id".
    const auto implicitKey = column(payments, QStringLiteral("order_id")).references;
    ASSERT_TRUE(implicitKey);
    EXPECT_EQ(implicitKey->table, QStringLiteral("orders"));
    EXPECT_EQ(implicitKey->toColumn, QStringLiteral("id"));
}

TEST_F(MetadataServiceTest, tableInfoOfVirtualTablesAndUnknownNames)
{
    const TableInfo notes = await(metadata.tableInfo(QStringLiteral("notes")));
    // A virtual table has no tree of its own in the file, hence root page 0.
    EXPECT_EQ(notes.rootPage, 0);
    // FTS5's hidden columns (the table's own name and "rank") are not
    // columns of the table.
    EXPECT_EQ(namesOf(notes.columns), (QStringList{QStringLiteral("body")}));

    // Names match without regard to case, and the answer carries the spelling in the schema, not
    // the one asked for.
    EXPECT_EQ(await(metadata.tableInfo(QStringLiteral("IT\"S"))).tableName, QStringLiteral("it\"s"));

    // The last two names exist but belong to a view and an index, and they fail just like an
    // unknown name: the lookup accepts tables alone.
    for (const QString &name : {QStringLiteral("missing"), QStringLiteral("big_orders"), QStringLiteral("orders_large")}) {
        const auto error = errorOf<DatabaseServiceError>([&] { (void)await(metadata.tableInfo(name)); });
        ASSERT_TRUE(error) << name.toStdString();
        EXPECT_EQ(error->kind(), DatabaseServiceError::Kind::unexpectedResult);
        EXPECT_EQ(error->localizedDescription(), QStringLiteral("unable to resolve table schema information"));
    }
}

TEST(ColumnInfoAffinity, followsSQLitesRulesInOrder)
{
    using A = ColumnInfo::Affinity;
    // The first matching rule wins. "FLOATING POINT" contains FLOA, but the INT inside POINT is
    // looked for earlier, so it is INTEGER. "STRING" holds none of the fragments and falls through
    // to NUMERIC. The lower-case entries show that case does not matter.
    const struct {
        const char *type;
        A affinity;
    } cases[] = {
        {"INT", A::INTEGER},         {"unsigned big int", A::INTEGER}, {"FLOATING POINT", A::INTEGER},
        {"VARCHAR(255)", A::TEXT},   {"nchar(55)", A::TEXT},           {"CLOB", A::TEXT},
        {"", A::BLOB},               {"blob", A::BLOB},                {"DOUBLE PRECISION", A::REAL},
        {"float", A::REAL},          {"DECIMAL(10,5)", A::NUMERIC},    {"BOOLEAN", A::NUMERIC},
        {"DATETIME", A::NUMERIC},    {"STRING", A::NUMERIC},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnInfo::affinityForDeclaredType(QString::fromLatin1(c.type)), c.affinity) << c.type;
}

TEST_F(MetadataServiceTest, indexColumnsAndIndexList)
{
    // The entries give the position in the index, the column's number in the table, its name,
    // descending order, collation and whether it is a key column. The third is the rowid SQLite
    // appends to find the table row: column number -1, no name, not part of the key.
    const QList<IndexColumnInfo> expected{
        {0, 2, QStringLiteral("total"), true, QStringLiteral("BINARY"), true},
        {1, 3, QStringLiteral("note"), false, QStringLiteral("NOCASE"), true},
        {2, -1, std::nullopt, false, QStringLiteral("BINARY"), false},
    };
    EXPECT_EQ(await(metadata.indexColumns(QStringLiteral("orders_by_total"))), expected);
    // An unknown index gives an empty list, whereas tableInfo fails for an unknown table.
    EXPECT_TRUE(await(metadata.indexColumns(QStringLiteral("missing"))).isEmpty());

    const QList<IndexInfo> orders = await(metadata.indexList(QStringLiteral("orders")));
    ASSERT_EQ(orders.size(), 2);
    for (const IndexInfo &index : orders) {
        // extendedInfo is optional, so it is asserted before the fields are read.
        ASSERT_TRUE(index.extendedInfo);
        EXPECT_FALSE(index.extendedInfo->isUnique);
        // "c" marks an index made by CREATE INDEX; the "u" further down marks one that SQLite made
        // for a UNIQUE constraint.
        EXPECT_EQ(index.extendedInfo->origin, QStringLiteral("c"));
        // Of the two indexes just orders_large has a WHERE clause, so the flag must be true for it
        // and false for the other.
        EXPECT_EQ(index.extendedInfo->isPartialIndex, index.indexName == QLatin1String("orders_large"));
        // The columns that come with the list must equal those of a separate query for the same
        // index.
        EXPECT_EQ(index.columns, await(metadata.indexColumns(index.indexName)));
    }

    const QList<IndexInfo> customers = await(metadata.indexList(QStringLiteral("customers")));
    // One index, from the UNIQUE constraint: the primary key id adds none.
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0].indexName, QStringLiteral("sqlite_autoindex_customers_1"));
    EXPECT_TRUE(customers[0].extendedInfo->isUnique);
    EXPECT_EQ(customers[0].extendedInfo->origin, QStringLiteral("u"));
    EXPECT_TRUE(await(metadata.indexList(QStringLiteral("sqlite1"))).isEmpty());
}

TEST_F(MetadataServiceTest, referencesPointFromTheReferencedTable)
{
    const References references = await(metadata.references());

    const ReferenceNode ordersToCustomers{QStringLiteral("orders"), QStringLiteral("customers"),
                                          QStringLiteral("customer_id"), QStringLiteral("id")};
    const ReferenceNode selfReference{QStringLiteral("employees"), QStringLiteral("employees"),
                                      QStringLiteral("manager_id"), QStringLiteral("id")};
    const ReferenceNode paymentsToOrders{QStringLiteral("payments"), QStringLiteral("orders"),
                                         QStringLiteral("order_id"), QStringLiteral("id")};
    // Keyed by the table referred to, so the key from orders to customers is found under
    // customers. The map below files the same nodes under the table that declares the key. The
    // employees key refers to its own table and has the same entry in both.
    const QMap<QString, QList<ReferenceNode>> forTable{
        {QStringLiteral("customers"), {ordersToCustomers}},
        {QStringLiteral("employees"), {selfReference}},
        {QStringLiteral("orders"), {paymentsToOrders}},
    };
    EXPECT_EQ(references.forTable, forTable);
    const QMap<QString, QList<ReferenceNode>> byOriginatingTable{
        {QStringLiteral("orders"), {ordersToCustomers}},
        {QStringLiteral("employees"), {selfReference}},
        {QStringLiteral("payments"), {paymentsToOrders}},
    };
    EXPECT_EQ(references.byOriginatingTable, byOriginatingTable);
    // The id joins the two tables and two columns without a separator, in the order from table, to
    // table, from column, to column.
    EXPECT_EQ(ordersToCustomers.id(), QStringLiteral("orderscustomerscustomer_idid"));
    // Equal nodes must hash alike: the repeated one collapses, and three entries become two.
    EXPECT_EQ(QSet<ReferenceNode>({ordersToCustomers, ordersToCustomers, selfReference}).size(), 2);
}

TEST_F(MetadataServiceTest, foreignKeyCheckFindsTheOrphanAndReportsBrokenDefinitions)
{
    const QList<ForeignKeyViolation> violations = await(metadata.foreignKeyCheck(QStringLiteral("orders")));
    // The orphan is the row with rowid 3 in orders, whose customer does not exist; the final 0 is
    // the number of the violated key within the table.
    EXPECT_EQ(violations, (QList<ForeignKeyViolation>{{QStringLiteral("orders"), 3, QStringLiteral("customers"), 0}}));
    EXPECT_TRUE(await(metadata.foreignKeyCheck(QStringLiteral("customers"))).isEmpty());

    // A key that refers to a column without a unique index cannot be checked.
    fixture.exec(QStringLiteral("CREATE TABLE broken(x REFERENCES customers(score));"));
    // A broken definition has to surface as an SQLite error; an empty list would read as "no
    // violations".
    const auto mismatch = errorOf<SqliteError>([&] { (void)await(metadata.foreignKeyCheck(QStringLiteral("broken"))); });
    ASSERT_TRUE(mismatch);
    EXPECT_NE(mismatch->message().find("foreign key mismatch"), std::string::npos) << mismatch->message();
    EXPECT_TRUE(errorOf<SqliteError>([&] { (void)await(metadata.foreignKeyCheck(QStringLiteral("missing"))); }));
}

TEST_F(MetadataServiceTest, rowCountsQuoteTheTableName)
{
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("orders"))), 3);
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("payments"))), 300);
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("it\"s"))), 4);
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("notes"))), 1);
    // Quoted as one identifier, the text names a table that does not exist and gives an error. The
    // count repeated after it shows that the DROP inside was not run.
    EXPECT_TRUE(errorOf<SqliteError>([&] { (void)await(metadata.rowCount(QStringLiteral("orders\"; DROP TABLE orders; --"))); }));
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("orders"))), 3);
}

TEST_F(MetadataServiceTest, tableSchemasCountsEveryTable)
{
    const QMap<QString, qint64> counts = await(metadata.tableSchemas());
    // Built from the keys alone, to check which tables are present separately from their counts.
    const QSet<QString> tables(counts.keyBegin(), counts.keyEnd());
    // Internal and shadow tables are counted too, while a view is not a table and is left out.
    EXPECT_TRUE(tables.contains(QStringLiteral("sqlite_sequence")));
    EXPECT_TRUE(tables.contains(QStringLiteral("notes_data")));
    EXPECT_FALSE(tables.contains(QStringLiteral("big_orders")));
    EXPECT_EQ(counts.value(QStringLiteral("payments")), 300);
    EXPECT_EQ(counts.value(QStringLiteral("it\"s")), 4);
    EXPECT_EQ(counts.value(QStringLiteral("notes")), 1);
    // The 13 tables of the schema list without internal objects, plus sqlite_sequence.
    EXPECT_EQ(counts.size(), 14);
}

TEST(MetadataServiceMissingModule, tableSchemasLeavesOutATableThatCannotBeCounted)
{
    // With writable_schema on, a row can be put into the schema for a virtual table whose module
    // does not exist. SQLite then knows the table but cannot prepare a query on it.
    MetadataFixture fixture(QStringLiteral(
        "CREATE TABLE kept(x); INSERT INTO kept VALUES (1), (2);"
        "PRAGMA writable_schema = ON;"
        "INSERT INTO sqlite_schema VALUES ('table', 'ghost', 'ghost', 0, 'CREATE VIRTUAL TABLE ghost USING nosuchmodule(x)');"));

    // The ghost cannot be counted and is left out; its failure must not cost the caller the counts
    // of the other tables.
    const QMap<QString, qint64> counts = await(fixture.metadata().tableSchemas());
    EXPECT_EQ(counts, (QMap<QString, qint64>{{QStringLiteral("kept"), 2}}));
    // Listing needs no module, so the ghost still appears, with its type.
    const SchemaInformation schema = await(fixture.metadata().schemaInformation(false));
    EXPECT_EQ(*schema.tables, (QList<TableMeta>{{QStringLiteral("ghost"), TableType::virtual_},
                                                {QStringLiteral("kept"), TableType::table}}));
}

TEST_F(MetadataServiceTest, objectDefinitionsAndPragmaList)
{
    const ObjectDefinition trigger = await(metadata.objectDefinition(QStringLiteral("orders_count")));
    EXPECT_EQ(trigger.type, QStringLiteral("trigger"));
    EXPECT_EQ(trigger.name, QStringLiteral("orders_count"));
    ASSERT_TRUE(trigger.sql);
    EXPECT_TRUE(trigger.sql->startsWith(QLatin1String("CREATE TRIGGER orders_count AFTER INSERT ON orders")));

    const ObjectDefinition autoindex = await(metadata.objectDefinition(QStringLiteral("sqlite_autoindex_customers_1")));
    EXPECT_EQ(autoindex.type, QStringLiteral("index"));
    // SQLite stores no SQL for an index it made itself, so the definition has a type and a name
    // but no text.
    EXPECT_EQ(autoindex.sql, std::nullopt);
    // An unknown name does not throw: it gives a definition without SQL, which by that field alone
    // looks like the automatic index above.
    EXPECT_EQ(await(metadata.objectDefinition(QStringLiteral("missing"))).sql, std::nullopt);

    const QStringList pragmas = await(metadata.pragmaList());
    EXPECT_TRUE(pragmas.contains(QStringLiteral("table_xinfo")));
    EXPECT_TRUE(pragmas.contains(QStringLiteral("foreign_key_check")));
}

TEST_F(MetadataServiceTest, pragmaValuesOfTheConnection)
{
    // Answered directly instead of through a future, and equal to the version of the library
    // linked into the test.
    EXPECT_EQ(metadata.sqliteVersion(), QString::fromLatin1(sqlite3_libversion()));
    // Enforcement is a setting of the connection, so this reads the state of the service's
    // connection. The exec() below must act on that same connection for the change to be seen.
    EXPECT_EQ(await(metadata.foreignKeySupport()), ForeignKeySupport::enabled);
    fixture.exec(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA max_page_count = 5000;"));
    EXPECT_EQ(await(metadata.foreignKeySupport()), ForeignKeySupport::disabled);
    EXPECT_EQ(await(metadata.maxPageCount()), 5000);
}

TEST_F(MetadataServiceTest, isKeptByTheServiceUntilItReconnects)
{
    DefaultDatabaseService &service = fixture.service();
    // Repeated calls give the same object, not a new one each time.
    EXPECT_EQ(service.metadata().get(), &metadata);
    EXPECT_EQ(await(metadata.rowCount(QStringLiteral("orders"))), 3);
    EXPECT_EQ(metadata.id(), service.id());
    // The variant holds either the answer or an error, so the comparison also proves that no error
    // came back.
    EXPECT_EQ(metadata.isReadOnly(), (std::variant<bool, DatabaseServiceError>(false)));

    ConnectionConfiguration readOnly;
    readOnly.connectionIsReadOnly = true;
    // Replaces the connection, so the metadata object made for the old one is no longer handed
    // out.
    await(service.reconnect(readOnly));
    const std::shared_ptr<DatabaseMetadataService> renewed = service.metadata();
    ASSERT_TRUE(renewed);
    // The comparison means something because `held` keeps the old object alive: its address cannot
    // have been reused for the new one.
    EXPECT_NE(renewed.get(), &metadata);
    EXPECT_EQ(renewed->isReadOnly(), (std::variant<bool, DatabaseServiceError>(true)));
    EXPECT_EQ(await(renewed->rowCount(QStringLiteral("orders"))), 3);

    service.close();
    // A closed service hands out null, which callers must check for.
    EXPECT_FALSE(service.metadata());
}

TEST_F(MetadataServiceTest, everyCallFailsOnceTheConnectionHasGone)
{
    // The first pass closes the connection under a living service, the second drops the service as
    // well. `metadata` remains usable in both through `held`, and the calls must fail in the same
    // way.
    for (const bool dropService : {false, true}) {
        if (dropService)
            fixture.dropService();
        else
            fixture.closeService();
        // The calls that return futures are awaited, so their error is seen whenever it arises.
        // The three statistics calls are not awaited and have to throw at once.
        const std::function<void()> calls[] = {
            [&] { (void)await(metadata.schemaInformation(false)); },
            [&] { (void)await(metadata.tableInfo(QStringLiteral("orders"))); },
            [&] { (void)await(metadata.references()); },
            [&] { (void)await(metadata.rowCount(QStringLiteral("orders"))); },
            [&] { (void)await(metadata.tableSchemas()); },
            [&] { (void)await(metadata.maxPageCount()); },
            [&] { (void)await(metadata.foreignKeySupport()); },
            [&] { (void)metadata.topObjectStats(std::nullopt); },
            [&] { (void)metadata.objectStats(QStringLiteral("orders")); },
            [&] { (void)metadata.globalStats(); },
            [&] {
                // isReadOnly() returns its error as a value. Throwing it here lets errorOf() check
                // this call like the others.
                const auto readOnly = metadata.isReadOnly();
                if (const auto *error = std::get_if<DatabaseServiceError>(&readOnly))
                    throw *error;
            },
        };
        for (const auto &call : calls) {
            const auto error = errorOf<DatabaseServiceError>(call);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), DatabaseServiceError::Kind::connectionNotAvailable) << dropService;
        }
    }
    // The version belongs to the library and not to a connection, so it can still be read.
    EXPECT_EQ(metadata.sqliteVersion(), QString::fromLatin1(sqlite3_libversion()));
}
