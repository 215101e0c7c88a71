/*
 * Exercises executeInTransaction(), which runs a whole script as one transaction and reports one
 * result for it. Each test gets a service with an empty table t; most pass their SQL through
 * script(), which also checks that no transaction is left open, and then count rows to see that
 * everything or nothing was kept. The cases move from plain failures to scripts with their own
 * BEGIN and COMMIT, scripts that are refused for their transaction statements, a transaction the
 * user already has open, and a script that is stopped while running.
 */
#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <thread>

namespace {
class ExecuteInTransactionTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        // The base class is set up before its databasePath() is used, and the table is created
        // before the service opens the file.
        ServiceFixture::SetUp();
        runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a INTEGER);"));
        service = openService();
    }

    // Expects one result however many statements the script has, and autocommit on again whether
    // it succeeded or failed. The cast gives null for a result of another type, so callers assert
    // on the pointer before using it.
    std::shared_ptr<ExecuteResult> script(const QString &sql)
    {
        const auto operation = await(service->executeInTransaction(sql));
        EXPECT_EQ(operation->results().size(), 1u);
        EXPECT_TRUE(service->autocommit());
        return std::dynamic_pointer_cast<ExecuteResult>(operation->results().at(0));
    }

    // The argument is pasted in after FROM, so it may carry more than a name: "sqlite_schema WHERE
    // name = 'u'" counts the matching schema entries. A query that fails gives "<error>", which
    // never equals an expected number.
    QString count(const QString &table = QStringLiteral("t"))
    {
        const auto operation = await(service->execute(QStringLiteral("SELECT count(*) FROM ") + table,
                                                      ExecuteMode::stopOnFirstError));
        const auto result = std::dynamic_pointer_cast<QueryResult>(operation->results().at(0));
        if (!result || result->hasError())
            return QStringLiteral("<error>");
        return result->elements()->front().field(0).value();
    }

    // script() and count() share this connection. It would see its own uncommitted rows, so a
    // count of 0 after a failed script means that they were really rolled back.
    std::shared_ptr<DefaultDatabaseService> service;
};

TEST_F(ExecuteInTransactionTest, FailingScriptIsRolledBackCompletely)
{
    const auto result = script(QStringLiteral("INSERT INTO t VALUES (1); CREATE TABLE u(x); INSERT INTO missing VALUES (2);"));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->error());
    EXPECT_TRUE(result->error()->localizedDescription().contains(QStringLiteral("SQLite error 1: near line 1: no such table: missing")));
    EXPECT_EQ(count(), QStringLiteral("0"));
    // Creating a table is part of the transaction in SQLite, so the table made before the failing
    // statement has to vanish along with the row.
    EXPECT_EQ(count(QStringLiteral("sqlite_schema WHERE name = 'u'")), QStringLiteral("0"));

    const auto good = script(QStringLiteral("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"));
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->error());
    // The number covers the whole script: two INSERT statements with one row each give 2, not the
    // 1 of the last statement.
    EXPECT_EQ(good->rowsChanged(), 2);
    EXPECT_EQ(count(), QStringLiteral("2"));
}

TEST_F(ExecuteInTransactionTest, DumpStyleScriptRunsAsItsOwnTransaction)
{
    const QString dump = QStringLiteral("PRAGMA foreign_keys=OFF;\n"
                                        "BEGIN TRANSACTION;\n"
                                        "CREATE TABLE child(id INTEGER PRIMARY KEY, p REFERENCES parent(id));\n"
                                        "INSERT INTO child VALUES(1, 7);\n"
                                        "CREATE TABLE parent(id INTEGER PRIMARY KEY);\n"
                                        "INSERT INTO parent VALUES(7);\n"
                                        "COMMIT;\n");
    const auto result = script(dump);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error()) << result->error()->localizedDescription().toStdString();
    EXPECT_EQ(count(QStringLiteral("child")), QStringLiteral("1"));
    // The script turned enforcement off for itself alone; the connection must have it on again
    // afterwards. The filter leaves one row when it is on and none when it is off.
    EXPECT_EQ(count(QStringLiteral("pragma_foreign_keys WHERE foreign_keys = 1")), QStringLiteral("1"));

    const auto failing = script(QStringLiteral("BEGIN; INSERT INTO t VALUES (1); INSERT INTO nowhere VALUES (1); END;"));
    ASSERT_TRUE(failing && failing->error());
    // The failure comes before END, so the row inserted after the script's own BEGIN must be
    // undone.
    EXPECT_EQ(count(), QStringLiteral("0"));

    // A trigger that its COMMIT breaks belongs to no statement of the script;
    // its text still reaches SQLite, which fails the script on it.
    const auto broken = script(QStringLiteral(
        "BEGIN; INSERT INTO t VALUES (1); CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 2; COMMIT;"));
    ASSERT_TRUE(broken && broken->error());
    EXPECT_EQ(count(), QStringLiteral("0"));
}

// END and END TRANSACTION are SQLite's COMMIT: they close the script's own
// transaction like COMMIT does.
TEST_F(ExecuteInTransactionTest, EndTransactionClosesTheScriptsTransaction)
{
    // The table is not emptied between the scripts, so the expected count rises by one each time,
    // from 1 to 4. A script that ran but was not committed would break the sequence.
    int rows = 0;
    for (const char *sql : {"BEGIN TRANSACTION; INSERT INTO t VALUES (1); END TRANSACTION;",
                            "BEGIN; INSERT INTO t VALUES (2); end;",
                            "BEGIN TRANSACTION; INSERT INTO t VALUES (3); END TRANSACTION t;",
                            "BEGIN; INSERT INTO t VALUES (4); END /* done */ TRANSACTION -- now\n;"}) {
        const auto result = script(QString::fromUtf8(sql));
        ASSERT_TRUE(result) << sql;
        EXPECT_FALSE(result->error()) << sql << ": " << result->error()->localizedDescription().toStdString();
        EXPECT_EQ(count(), QString::number(++rows)) << sql;
    }
}

// Transaction statements anywhere else would commit or end part of the work
// behind the script's back: such scripts are refused before anything runs.
TEST_F(ExecuteInTransactionTest, ScriptsWithOtherTransactionStatementsAreRefused)
{
    for (const char *sql : {"INSERT INTO t VALUES (1); COMMIT; INSERT INTO t VALUES (2);",
                            "BEGIN; INSERT INTO t VALUES (1); COMMIT; BEGIN; INSERT INTO t VALUES (2); COMMIT;",
                            "INSERT INTO t VALUES (1); ROLLBACK;",
                            "SAVEPOINT s; INSERT INTO t VALUES (1); RELEASE s;",
                            "BEGIN; INSERT INTO t VALUES (1);",
                            "INSERT INTO t VALUES (1); END;",
                            "INSERT INTO t VALUES (1); END TRANSACTION; INSERT INTO t VALUES (2);",
                            "BEGIN; INSERT INTO t VALUES (1); ROLLBACK TO s; INSERT INTO t VALUES (2); COMMIT;"}) {
        const auto result = script(QString::fromUtf8(sql));
        ASSERT_TRUE(result && result->error()) << sql;
        // The error has to be the service's own and not one from SQLite, which shows that the
        // script was turned down as a whole and not by a statement failing halfway.
        ASSERT_TRUE(result->error()->serviceError()) << sql;
        EXPECT_TRUE(result->error()->localizedDescription().contains(QStringLiteral("cannot run as one transaction")))
            << sql;
        // Each script contains at least one INSERT that would work, so 0 shows that nothing was
        // kept. It also means that every script starts from an empty table.
        EXPECT_EQ(count(), QStringLiteral("0")) << sql;
    }
}

// A transaction statement that the statement parser leaves unclassified
// (a SAVEPOINT glued to its quoted name, for one) must not end the
// transaction midway either: SQLite refuses it when it comes to be prepared,
// and the script is rolled back as a whole.
TEST_F(ExecuteInTransactionTest, UnclassifiedTransactionStatementsCannotEndTheTransaction)
{
    for (const char *sql : {"INSERT INTO t VALUES (1); SAVEPOINT\"s\"; INSERT INTO t VALUES (2);",
                            "INSERT INTO t VALUES (1); END TRANSACTION x; INSERT INTO t VALUES (2);",
                            "BEGIN; INSERT INTO t VALUES (1); END TRANSACTION x; INSERT INTO t VALUES (2); COMMIT;"}) {
        const auto result = script(QString::fromUtf8(sql));
        ASSERT_TRUE(result && result->error()) << sql;
        // The wording is the same as for scripts refused up front, although here the refusal comes
        // from SQLite while the script is already running.
        EXPECT_TRUE(result->error()->localizedDescription().contains(QStringLiteral("cannot run as one transaction")))
            << sql << ": " << result->error()->localizedDescription().toStdString();
        EXPECT_EQ(count(), QStringLiteral("0")) << sql;
    }
    // Statements that SQLite carries out with statements of its own inside
    // are not transaction statements and pass.
    const auto renamed = script(QStringLiteral("ALTER TABLE t RENAME COLUMN a TO b; ALTER TABLE t RENAME TO u;"
                                               "CREATE TRIGGER ut AFTER INSERT ON u BEGIN SELECT 1; END;"
                                               "INSERT INTO u VALUES (5); ALTER TABLE u RENAME TO t;"
                                               "ALTER TABLE t RENAME COLUMN b TO a; DELETE FROM t;"));
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(renamed->error()) << renamed->error()->localizedDescription().toStdString();
    // The guard is gone afterwards: the user's own transactions work as before.
    (void)await(service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (3); END TRANSACTION;"),
                                 ExecuteMode::stopOnFirstError));
    EXPECT_TRUE(service->autocommit());
    // The script above renames everything back and ends with DELETE FROM t, so the row with 3 is
    // the only one.
    EXPECT_EQ(count(), QStringLiteral("1"));
}

TEST_F(ExecuteInTransactionTest, UsersOpenTransactionIsLeftAlone)
{
    (void)await(service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError));
    // Called directly and not through script(), whose check that autocommit is on would fail while
    // the user's transaction is open. The refusal arrives as an error in the result and not as an
    // exception.
    const auto operation = await(service->executeInTransaction(QStringLiteral("INSERT INTO t VALUES (2);")));
    ASSERT_TRUE(operation->results().at(0)->error());
    EXPECT_FALSE(service->autocommit());
    awaitVoid(service->commit());
    // Only the user's own row is there: the refused script added nothing, and its failure did not
    // roll back the open transaction.
    EXPECT_EQ(count(), QStringLiteral("1"));
}

TEST_F(ExecuteInTransactionTest, StoppedScriptIsRolledBackAndMarked)
{
    std::stop_source stop;
    // The recursive query has no end condition, so nothing but the stop request can finish this
    // script. The INSERT before it provides a change that has to be undone.
    const auto future = service->executeInTransaction(
        QStringLiteral("INSERT INTO t VALUES (1); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                       "SELECT count(*) FROM n;"),
        stop.get_token());
    // Gives the script time to get into the endless query, so that the stop meets a running
    // statement.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop.request_stop();
    const auto operation = await(future);
    // A stop is reported twice, as a flag on the operation and as an error in its result, so that
    // callers can tell it from an ordinary failure.
    EXPECT_TRUE(operation->queryWasCancelled());
    ASSERT_TRUE(operation->results().at(0)->error());
    EXPECT_TRUE(service->autocommit());
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_GT(operation->metadata().duration.count(), 0);
}
} // namespace
