// How a script imported with executeInTransaction treats its PRAGMAs, what
// it leaves behind on the connection and in the file, and how its failures
// are named.
#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <QFile>

#include <sqlite3.h>

#include <string>

namespace {
class ScriptImportTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a INTEGER);"));
        service = openService();
    }

    std::shared_ptr<ExecuteResult> script(std::string sql)
    {
        const auto operation =
            await(service->executeInTransaction(std::make_shared<const std::string>(std::move(sql))));
        EXPECT_EQ(operation->results().size(), 1u);
        EXPECT_TRUE(service->autocommit());
        return std::dynamic_pointer_cast<ExecuteResult>(operation->results().at(0));
    }

    static std::string errorOf(const std::shared_ptr<ExecuteResult> &result)
    {
        return result && result->error() ? result->error()->localizedDescription().toStdString() : std::string();
    }

    // The first value `sql` gives on the service's own connection.
    QString value(const QString &sql)
    {
        const auto operation = await(service->execute(sql, ExecuteMode::stopOnFirstError));
        const auto result = std::dynamic_pointer_cast<QueryResult>(operation->results().at(0));
        if (!result || result->hasError() || result->elements()->empty())
            return QStringLiteral("<error>");
        return result->elements()->front().field(0).value();
    }

    // The first value `sql` gives on a connection of its own to the file.
    std::string fileValue(const char *sql) const
    {
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        sqlite3_stmt *statement = nullptr;
        std::string text = "<error>";
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return text;
    }

    std::shared_ptr<DefaultDatabaseService> service;
};

// The stock Northwind script switches foreign keys off and has no BEGIN of
// its own; its rows come before the rows they refer to.
TEST_F(ScriptImportTest, LeadingForeignKeysOffTakesEffectWithoutABeginOfItsOwn)
{
    const auto result = script("PRAGMA foreign_keys=off;\n"
                               "CREATE TABLE child(id INTEGER PRIMARY KEY, p REFERENCES parent(id));\n"
                               "CREATE TABLE parent(id INTEGER PRIMARY KEY);\n"
                               "INSERT INTO child VALUES(1, 7);\n"
                               "INSERT INTO parent VALUES(7);\n");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error()) << errorOf(result);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM child")), QStringLiteral("1"));
    // The connection's own setting is back.
    EXPECT_EQ(value(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
}

// As the sqlite3 shell does, a failure names the line the failing statement
// starts on, and the statement itself.
TEST_F(ScriptImportTest, AFailureNamesTheStatementAndItsLine)
{
    struct Case {
        const char *sql;
        const char *expected;
    };
    for (const Case &c : {
             Case{"INSERT INTO t VALUES (1);\n-- a comment\n\n  INSERT INTO missing VALUES (2);\nSELECT 1;",
                  "SQLite error 1: near line 4: no such table: missing - while executing: INSERT INTO missing "
                  "VALUES (2);"},
             Case{"PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\nINSERT INTO t VALUES(1);\nINSERT INTO t VALUES(1"
                  "\n, 2);\nCOMMIT;\n",
                  "near line 4: table t has 1 columns but 2 values were supplied"},
             Case{"INSERT INTO t VALUES (1);\nSELEC 2;", "near line 2: near \"SELEC\": syntax error"},
         }) {
        const auto result = script(c.sql);
        EXPECT_NE(errorOf(result).find(c.expected), std::string::npos) << errorOf(result);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0")) << c.sql;
    }
}

// SQLite ends a statement's text at a NUL byte: a script holding one is
// refused as a whole, never run up to the NUL and reported as done.
TEST_F(ScriptImportTest, ANulByteNeverCutsTheScriptShort)
{
    using namespace std::string_literals;
    for (const std::string &sql : {"INSERT INTO t VALUES (1);\0INSERT INTO t VALUES (2);"s,
                                   "INSERT INTO t VALUES (1);\n-- a \0 in a comment\nINSERT INTO t VALUES (2);"s,
                                   "INSERT INTO t VALUES ('a\0b');"s,
                                   "PRAGMA foreign_keys=OFF;\nBEGIN;\nINSERT INTO t VALUES (1);\n\0\nCOMMIT;"s}) {
        const auto result = script(sql);
        ASSERT_TRUE(result && result->error()) << "succeeded: " << sql.size();
        EXPECT_NE(errorOf(result).find("NUL byte on line"), std::string::npos) << errorOf(result);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
    }
}

// A dump's leading PRAGMAs change the file's header: only an import that
// succeeds may leave them applied.
TEST_F(ScriptImportTest, LeadingHeaderPragmasTakeEffectOnlyWhenTheImportSucceeds)
{
    const std::string userVersion = fileValue("PRAGMA user_version");
    ASSERT_NE(userVersion, "77");
    for (const char *body : {"BEGIN TRANSACTION;\nINSERT INTO t VALUES (1);\n%1COMMIT;\n",
                             "INSERT INTO t VALUES (1);\n%1"}) {
        const QString failing = QString::fromUtf8(body).arg(QStringLiteral("INSERT INTO missing VALUES (1);\n"));
        const std::string head = "PRAGMA user_version=77;\nPRAGMA journal_mode=WAL;\nPRAGMA application_id=5;\n";
        const auto failed = script(head + failing.toStdString());
        ASSERT_TRUE(failed && failed->error()) << body;
        EXPECT_EQ(fileValue("PRAGMA user_version"), userVersion) << body;
        EXPECT_EQ(fileValue("PRAGMA application_id"), "0") << body;
        EXPECT_EQ(fileValue("PRAGMA journal_mode"), "delete") << body;
        EXPECT_EQ(value(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete")) << body;
        EXPECT_EQ(fileValue("SELECT count(*) FROM t"), "0") << body;
    }
    const auto succeeded = script("PRAGMA user_version=77;\nPRAGMA journal_mode=WAL;\nBEGIN;\n"
                                  "INSERT INTO t VALUES (1);\nCOMMIT;\n");
    ASSERT_TRUE(succeeded);
    EXPECT_FALSE(succeeded->error()) << errorOf(succeeded);
    EXPECT_EQ(fileValue("PRAGMA user_version"), "77");
    EXPECT_EQ(fileValue("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(fileValue("SELECT count(*) FROM t"), "1");
}

// Whatever the outcome, the connection is left as the import found it: the
// script's PRAGMAs end with it, and what it attached is detached.
TEST_F(ScriptImportTest, TheConnectionIsLeftAsFound)
{
    runSqlScript(pathInFolder(QStringLiteral("other.sqlite")), QStringLiteral("CREATE TABLE o(x);"));
    const std::string attach =
        "ATTACH DATABASE '" + pathInFolder(QStringLiteral("other.sqlite")).toStdString() + "' AS other;\n";
    struct Case {
        std::string sql;
        QString check;
        QString before;
    };
    const std::vector<Case> cases{
        {"PRAGMA trusted_schema=ON;\n", QStringLiteral("PRAGMA trusted_schema"), QStringLiteral("0")},
        {"PRAGMA query_only=1;\n", QStringLiteral("PRAGMA query_only"), QStringLiteral("0")},
        {"PRAGMA locking_mode=EXCLUSIVE;\n", QStringLiteral("PRAGMA locking_mode"), QStringLiteral("normal")},
        {"PRAGMA foreign_keys=OFF;\n", QStringLiteral("PRAGMA foreign_keys"), QStringLiteral("1")},
        {"INSERT INTO t VALUES (0);\nPRAGMA foreign_keys=OFF;\n", QStringLiteral("PRAGMA foreign_keys"),
         QStringLiteral("1")},
        {attach, QStringLiteral("SELECT count(*) FROM pragma_database_list"), QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        for (const char *rest : {"SELECT count(*) FROM t;\n", "INSERT INTO missing VALUES (1);\n"}) {
            const auto result = script(c.sql + rest);
            ASSERT_TRUE(result);
            EXPECT_EQ(value(c.check), c.before) << c.sql << rest << errorOf(result);
            // Another process can still write the file.
            EXPECT_NO_THROW(runSqlScript(databasePath(), QStringLiteral("INSERT INTO t VALUES (9); DELETE FROM t;")))
                << c.sql << rest;
        }
    }
    // And edits on the connection still work.
    EXPECT_EQ(value(QStringLiteral("INSERT INTO t VALUES (5) RETURNING a")), QStringLiteral("5"));
}
} // namespace
