/*
 * Checks what the data source answers from a real SQLite schema: its lists of names, the
 * completions for a typed fragment, and whether a text names a table or view. The fixture fills a
 * file from the schema script, opens a service over it and waits for the first load. Tests that
 * change the schema write to the file, post a schema-change notification with the service's id,
 * and wait for loading to end before they look. The parameterized suites derive from the same
 * fixture, so each case has its own freshly loaded source.
 */
#include "editor/AutocompleteDataSource.h"
#include "editor/InstallAutocompleteFactory.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/DatabaseServiceRegistry.h"

#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stop_token>

using Autocomplete::ItemType;
using Autocomplete::Suggestion;

namespace {

QStringList textsOf(const QList<Suggestion> &suggestions)
{
    QStringList texts;
    for (const Suggestion &suggestion : suggestions)
        texts.append(suggestion.text);
    return texts;
}

// Tables named out of order and one whose name reads as SQL, a view, and a
// table with a quote in its name.
const char *const schemaScript = R"(
    CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);
    CREATE TABLE "x; DROP TABLE y"(a);
    CREATE TABLE orders(id, "the ""note""");
    CREATE VIEW adults AS SELECT * FROM people;
    CREATE TABLE "it""s"(v);
)";

} // namespace

class AutocompleteDataSourceTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Test mode points QStandardPaths at separate test locations, so paths resolved through it
        // stay clear of the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        editor_test::ensureApplication();
    }

    void SetUp() override
    {
        path = folder.filePath("schema.sqlite");
        // The script runs before the service opens the file, so the first load already finds the
        // whole schema.
        editor_test::execute(path, schemaScript);
        service = editor_test::openService(path);
        ASSERT_TRUE(service);
        source = std::make_unique<AutocompleteDataSource>(service->metadata());
        // Loading goes on after the constructor returns. Without this wait a test could compare
        // against lists that are still empty.
        ASSERT_TRUE(waitUntilLoaded());
    }

    void TearDown() override
    {
        // The source is destroyed while the service whose metadata it was given is still open.
        source.reset();
        service->close();
    }

    bool waitUntilLoaded() const
    {
        return editor_test::processEventsUntil([this] { return !source->isLoading(); });
    }

    void postSchemaChange(const QVariantMap &userInfo) const
    {
        NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged, userInfo);
    }

    // Keeps the service's worker busy with a statement that runs until the
    // returned source is stopped, so that requests queued meanwhile cannot be
    // answered before the test has looked at the state between them.
    std::stop_source holdWorker() const
    {
        // The recursive term has no end condition, so count(*) never completes by itself. A test
        // must call request_stop() on the returned source before it waits for a load, or the
        // queued read never gets its turn.
        std::stop_source busy;
        (void)service->execute(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"),
            ExecuteMode::stopOnFirstError, busy.get_token());
        return busy;
    }

    // The id travels as a DatabaseID inside the QVariant. Its string form is not accepted, as
    // reloadsOnlyForItsOwnDatabase checks.
    QVariantMap ownId() const { return {{AppNotifications::databaseIdKey, QVariant::fromValue(service->id())}}; }

    QTemporaryDir folder;
    QString path;
    std::shared_ptr<DefaultDatabaseService> service;
    std::unique_ptr<AutocompleteDataSource> source;
};

TEST_F(AutocompleteDataSourceTest, readsTablesViewsAndPragmasOfTheDatabase)
{
    // Sorted by name, although the script creates people first.
    EXPECT_EQ(textsOf(source->tables()), QStringList({"it\"s", "orders", "people", "x; DROP TABLE y"}));
    EXPECT_EQ(textsOf(source->views()), QStringList({"adults"}));
    // Tables come before views here, so adults stands last although it would sort first.
    EXPECT_EQ(textsOf(source->entities()), QStringList({"it\"s", "orders", "people", "x; DROP TABLE y", "adults"}));
    for (const Suggestion &table : source->tables())
        EXPECT_EQ(table.type, ItemType::table);
    EXPECT_EQ(source->views().first().type, ItemType::view);
    EXPECT_TRUE(source->pragmaList().contains("table_info"));
    EXPECT_EQ(source->all().size(), 149 + 110 + source->pragmaList().size());
    // The fragment is matched as a prefix: table_list and table_xinfo share only "table_" with it
    // and stay out.
    EXPECT_EQ(source->suggestions("table_i"), QList<Suggestion>({{"table_info", ItemType::pragma}}));
}

// One typed fragment with the complete, ordered list of texts expected for it. The name becomes
// the last part of the test's name, so it must be unique and alphanumeric.
struct CompletionCase
{
    const char *name;
    QString fragment;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as raw bytes.
void PrintTo(const CompletionCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class AutocompleteCompletionTest : public AutocompleteDataSourceTest,
                                   public testing::WithParamInterface<CompletionCase>
{
};

// Whole lists are compared, so an extra, missing or misplaced suggestion fails the case.
TEST_P(AutocompleteCompletionTest, offersKeywordsFunctionsNamesAndStatementsInThatOrder)
{
    const CompletionCase &c = GetParam();
    EXPECT_EQ(textsOf(source->suggestions(c.fragment)), c.expected);
}

// The keyword, then one statement per table in sorted order, then the view. Names are quoted as
// SQL identifiers with inner quotes doubled: it"s becomes "it""s".
const QStringList selectList{"SELECT",
                             "SELECT * FROM \"it\"\"s\";",
                             "SELECT * FROM \"orders\";",
                             "SELECT * FROM \"people\";",
                             "SELECT * FROM \"x; DROP TABLE y\";",
                             "SELECT * FROM \"adults\";"};

// Blanks around a fragment and its letter case do not matter, and a fragment with nothing left
// after trimming gets no suggestions instead of all of them. An insert template has one
// placeholder per column, so the two columns of orders give VALUES(_,_). The view gets no insert
// template, but it does get a DROP VIEW. For "cre" the templates come before the bare keyword, and
// they keep the trailing blank so that a name can be typed straight after them.
INSTANTIATE_TEST_SUITE_P(
    Fragments, AutocompleteCompletionTest,
    testing::Values(
        CompletionCase{"lowerCase", "sel", selectList}, CompletionCase{"upperCase", "SEL", selectList},
        CompletionCase{"mixedCaseWithBlanks", "  Sel\n", selectList},
        CompletionCase{"insertTemplatesPerTable", "insert",
                       {"INSERT", "INSERT INTO \"it\"\"s\" (\"v\")\nVALUES(_);",
                        "INSERT INTO \"orders\" (\"id\",\"the \"\"note\"\"\")\nVALUES(_,_);",
                        "INSERT INTO \"people\" (\"id\",\"name\")\nVALUES(_,_);",
                        "INSERT INTO \"x; DROP TABLE y\" (\"a\")\nVALUES(_);"}},
        CompletionCase{"dropWithQuotedNames", "drop",
                       {"DROP", "DROP TABLE IF EXISTS \"it\"\"s\";", "DROP TABLE IF EXISTS \"orders\";",
                        "DROP TABLE IF EXISTS \"people\";", "DROP TABLE IF EXISTS \"x; DROP TABLE y\";",
                        "DROP VIEW IF EXISTS \"adults\";"}},
        CompletionCase{"keywordThenFunction", "replace", {"REPLACE", "replace"}},
        CompletionCase{"createTemplatesKeepTheirBlank", "cre",
                       {"CREATE TABLE IF NOT EXISTS ", "CREATE VIEW IF NOT EXISTS ", "CREATE"}},
        CompletionCase{"tableNames", "peo", {"people"}}, CompletionCase{"empty", "", {}},
        CompletionCase{"blanksOnly", " \n\t", {}}),
    [](const testing::TestParamInfo<CompletionCase> &info) { return std::string(info.param.name); });

// One text as it might stand in the editor, quoted or not, and whether it should count as a table
// or view.
struct EntityCase
{
    const char *name;
    QString text;
    bool entity;
};

void PrintTo(const EntityCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class AutocompleteEntityTest : public AutocompleteDataSourceTest, public testing::WithParamInterface<EntityCase>
{
};

TEST_P(AutocompleteEntityTest, knowsTheNamesOfTablesAndViews)
{
    EXPECT_EQ(source->isEntity(GetParam().text), GetParam().entity);
}

// A single quoting character is dropped at either end, even when the other end has none, so
// "people with only its opening quote still matches. "it"s" loses its outer quotes and leaves
// it"s, which exists. With two quotes on each side one pair remains after that, and no table has
// such a name.
INSTANTIATE_TEST_SUITE_P(
    Texts, AutocompleteEntityTest,
    testing::Values(EntityCase{"plain", "people", true}, EntityCase{"anyCase", "PeOpLe", true},
                    EntityCase{"view", "ADULTS", true}, EntityCase{"backticks", "`people`", true},
                    EntityCase{"brackets", "[People]", true}, EntityCase{"doubleQuotes", "\"people\"", true},
                    EntityCase{"openingQuoteOnly", "\"people", true}, EntityCase{"closingBracketOnly", "people]", true},
                    EntityCase{"quoteInsideTheName", "\"it\"s\"", true}, EntityCase{"twoQuotes", "\"\"people\"\"", false},
                    EntityCase{"unknown", "persons", false}, EntityCase{"empty", "", false}),
    [](const testing::TestParamInfo<EntityCase> &info) { return std::string(info.param.name); });

TEST_F(AutocompleteDataSourceTest, aTextOverTheLengthLimitIsNoEntity)
{
    const QString atLimit(AutocompleteDataSource::entityTextLimit, u'a');
    const QString overLimit = atLimit + u'a';
    // Both tables are really created, so the longer name can only be refused because of its length
    // and not because it is missing.
    editor_test::execute(path, "CREATE TABLE \"" + atLimit.toStdString() + "\"(x); CREATE TABLE \""
                                   + overLimit.toStdString() + "\"(x);");
    postSchemaChange(ownId());
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_TRUE(source->isEntity(atLimit));
    EXPECT_FALSE(source->isEntity(overLimit));
    // The limit holds for the text as given, quotes included.
    EXPECT_FALSE(source->isEntity(u'"' + atLimit + u'"'));
}

TEST_F(AutocompleteDataSourceTest, reloadsOnlyForItsOwnDatabase)
{
    editor_test::execute(path, "CREATE TABLE extra(x);");

    // None of these three may start a load: the id of another database, no id at all, and the
    // right id given as a string.
    postSchemaChange({{AppNotifications::databaseIdKey, QVariant::fromValue(DatabaseID::create())}});
    postSchemaChange({});
    postSchemaChange({{AppNotifications::databaseIdKey, service->id().uuidString()}});
    EXPECT_FALSE(source->isLoading());

    std::stop_source busy = holdWorker();
    postSchemaChange(ownId());
    // The flag is already set when post() returns, so a caller that waits right after posting
    // cannot mistake the old state for a finished reload.
    EXPECT_TRUE(source->isLoading());
    // Until the new schema has come back, answers come from the last one.
    EXPECT_TRUE(source->suggestions("extra").isEmpty());
    EXPECT_FALSE(source->isEntity("extra"));
    // The reload is queued behind the held statement, so waiting before this stop would fail.
    busy.request_stop();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(textsOf(source->suggestions("extra")), QStringList({"extra"}));
    EXPECT_TRUE(source->isEntity("extra"));
}

// SQLite folds the ASCII letters of a name only: "ü" does not name "Ü".
TEST_F(AutocompleteDataSourceTest, namesFoldOnlyTheirAsciiLettersAsSQLiteDoes)
{
    editor_test::execute(path, "CREATE TABLE \"Ünïcödé\"(v);");
    postSchemaChange(ownId());
    ASSERT_TRUE(waitUntilLoaded());
    // The second spelling changes only n, c and d, which are ASCII, and still matches. The last
    // two change Ü, ï, ö or é as well, and these are compared exactly.
    const struct
    {
        QString name;
        bool entity;
    } names[] = {{QStringLiteral("Ünïcödé"), true},
                 {QStringLiteral("ÜNïCöDé"), true},
                 {QStringLiteral("\"ÜNÏCÖDÉ\""), false},
                 {QStringLiteral("ünïcödé"), false}};
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(source->isEntity(entry.name), entry.entity);
        // isEntityName is expected to refuse a text that starts with a quote, because it takes the
        // name bare.
        EXPECT_EQ(source->isEntityName(entry.name), entry.entity && !entry.name.startsWith(u'"'));
    }
}

TEST_F(AutocompleteDataSourceTest, onlyTheNewestOfOverlappingReadsIsPublished)
{
    // The spy is made after the fixture's first load, so it counts only the loads this test
    // causes.
    QSignalSpy loaded(source.get(), &AutocompleteDataSource::schemaLoaded);
    std::stop_source busy = holdWorker();
    postSchemaChange(ownId());
    // The table appears between the two requests, and both are still waiting behind the held
    // statement.
    editor_test::execute(path, "CREATE TABLE extra(x);");
    postSchemaChange(ownId());
    busy.request_stop();
    ASSERT_TRUE(waitUntilLoaded());
    // One more pass delivers a late signal of the superseded read, which would otherwise escape
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(source->isEntity("extra"));
}

TEST_F(AutocompleteDataSourceTest, keepsTheLastSchemaWhenTheConnectionHasGone)
{
    const auto before = source->entities();
    // The reload is asked of a closed service and cannot bring a schema. Loading must end all the
    // same, and the old lists stay. TearDown closes the service again, so close() has to bear a
    // second call.
    service->close();
    postSchemaChange(ownId());
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(source->entities(), before);
    EXPECT_EQ(textsOf(source->suggestions("peo")), QStringList({"people"}));
}

TEST_F(AutocompleteDataSourceTest, theInstalledFactoryGivesRegistriesThisDataSource)
{
    // Installed before the registry is asked for a source, since the registry gets its data
    // sources from this factory.
    installAutocompleteFactory();
    DatabaseServiceRegistry registry;
    const auto context = editor_test::makeContext(path);
    const auto own = registry.service(*context);
    ASSERT_TRUE(own);
    const auto made = registry.autocompleteDataSource(own->metadata());
    ASSERT_TRUE(made);
    // Asking again with the same metadata gives the same object, so its users share one loaded
    // schema.
    EXPECT_EQ(registry.autocompleteDataSource(own->metadata()), made);
    ASSERT_TRUE(editor_test::processEventsUntil([&made] { return !made->isLoading(); }));
    EXPECT_TRUE(made->isEntity("people"));
    registry.close();
}
