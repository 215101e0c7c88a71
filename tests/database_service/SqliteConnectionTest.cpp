/*
 * Runs SqliteConnection against real SQLite databases: in memory where the file does not matter,
 * in a temporary folder where a missing file, a busy close or another connection's lock does.
 * Failures of prepare, run and exec arrive as a thrown SqliteError, while close returns its result
 * code and leaves the connection open when it is refused. The lock test needs a second connection,
 * which LockHolder provides. The quoting of identifiers, which needs no database, is checked at
 * the end.
 */
#include "database_service/QuoteIdentifier.h"
#include "database_service/SqliteConnection.h"
#include "support/LockHolder.h"
#include "support/TestDatabaseFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
TEST(SqliteConnectionTest, ErrorsCarryCodeMessageSqlAndOffset)
{
    SqliteConnection connection = SqliteConnection::openInMemory();
    try {
        (void)connection.prepare("SELECT 1 +;");
        FAIL() << "prepare accepted a syntax error";
    } catch (const SqliteError &error) {
        EXPECT_EQ(error.code(), SQLITE_ERROR);
        EXPECT_EQ(error.message(), "near \";\": syntax error");
        EXPECT_EQ(error.sql(), std::optional<std::string>("SELECT 1 +;"));
        // Offsets count from zero: SELECT takes 0 to 5, the 1 is at 7, the plus sign at 9, and the
        // semicolon that SQLite objects to at 10.
        EXPECT_EQ(error.offset(), 10);
        EXPECT_EQ(error.description(), QStringLiteral("SQLite error 1: near \";\": syntax error - while executing: "
                                                      "SELECT 1 +; (at offset 10)"));
    }
    connection.run("CREATE TABLE t(a UNIQUE)");
    connection.run("INSERT INTO t VALUES (1)");
    try {
        connection.exec("INSERT INTO t VALUES (1)");
        FAIL() << "a duplicate was accepted";
    } catch (const SqliteError &error) {
        // The extended code, as the connection reports it.
        EXPECT_EQ(error.code(), SQLITE_CONSTRAINT_UNIQUE);
        // An extended code keeps the primary one in its low byte: 2067 is 8 * 256 + 19, and 19 is
        // SQLITE_CONSTRAINT.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("SQLite error 2067: UNIQUE constraint failed")));
    }
}

TEST(SqliteConnectionTest, AnErrorsDescriptionNamesTheStatementWithoutTheBlanksAroundIt)
{
    // Only the outer blanks go: the line break and the two spaces before FROM are inside the
    // statement and stay in the description.
    const SqliteError error("no such table: nosuch", SQLITE_ERROR, std::string("\n  SELECT *\n  FROM nosuch;\n"));
    EXPECT_EQ(error.description(), QStringLiteral("SQLite error 1: no such table: nosuch - while executing: "
                                                  "SELECT *\n  FROM nosuch;"));
}

TEST(SqliteConnectionTest, BlankTextPreparesToNothing)
{
    const SqliteConnection connection = SqliteConnection::openInMemory();
    std::size_t tail = 0;
    EXPECT_TRUE(connection.prepare("  -- nothing here\n", &tail).isNull());
    const auto statement = connection.prepare("SELECT 1; SELECT 2", &tail);
    EXPECT_FALSE(statement.isNull());
    // The first statement is nine bytes long with its semicolon, so the tail is the index of the
    // blank before the second SELECT.
    EXPECT_EQ(tail, 9u);
}

TEST(SqliteConnectionTest, OpeningAMissingFileFailsWithoutCreatingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.sqlite"));
    EXPECT_THROW((void)SqliteConnection::open(path, {}), SqliteError);
    // SQLite creates a missing file when it is opened with the create flag, so the exception alone
    // would not show that the folder was left untouched.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SqliteConnectionTest, CloseReportsItsResultAndKeepsABusyConnectionUsable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.sqlite"));
    runSqlScript(path, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    SqliteConnection connection = SqliteConnection::open(path, {});
    {
        // A statement that is not yet finalized makes SQLite refuse the close. The inner block
        // ends this statement's life, so the second close can succeed.
        SqliteStatement open = connection.prepare("SELECT a FROM t");
        EXPECT_EQ(connection.close(), SQLITE_BUSY);
        EXPECT_FALSE(connection.isClosed());
        EXPECT_EQ(open.step(), SQLITE_ROW);
    }
    EXPECT_EQ(connection.close(), SQLITE_OK);
    EXPECT_TRUE(connection.isClosed());
    EXPECT_EQ(connection.raw(), nullptr);
}

TEST(SqliteConnectionTest, ExtensionLoadingIsOff)
{
    const SqliteConnection connection = SqliteConnection::openInMemory();
    EXPECT_THROW(connection.run("SELECT load_extension('libnothing')"), SqliteError);
}

// The two-argument fts3_tokenizer() would register a pointer taken from the
// SQL text, which SQLite later calls through.
TEST(SqliteConnectionTest, SqlCannotRegisterTokenizerPointers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.sqlite"));
    // Opening a path does not create the file, so a script has to make it first.
    runSqlScript(path, QStringLiteral("PRAGMA user_version = 1;"));
    SqliteConnection connections[] = {SqliteConnection::openInMemory(), SqliteConnection::open(path, {})};
    for (const SqliteConnection &connection : connections) {
        try {
            connection.run("SELECT fts3_tokenizer('simple', x'4141414141414141')");
            ADD_FAILURE() << "a tokenizer pointer was accepted";
        } catch (const SqliteError &error) {
            EXPECT_NE(error.message().find("disabled"), std::string::npos) << error.message();
        }
        // Naming a built-in tokenizer is still allowed: only the registration of a pointer is
        // refused, and full-text search keeps working.
        connection.run("CREATE VIRTUAL TABLE f USING fts3(a, tokenize=simple)");
        connection.run("INSERT INTO f VALUES ('still works')");
        EXPECT_EQ(connection.singleText("SELECT a FROM f WHERE f MATCH 'works'"), "still works");
    }
}

// A statement that meets another connection's lock waits up to the busy
// timeout, and no longer than it takes to see its busy stop.
TEST(SqliteConnectionTest, BusyWaitEndsAtItsTimeoutOrAtItsStop)
{
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.sqlite"));
    runSqlScript(path, QStringLiteral("CREATE TABLE t(a);"));
    SqliteConnection connection = SqliteConnection::open(path, {});
    const LockHolder lock(path);
    // Gives the primary result code of a read, or SQLITE_OK if it succeeds. The mask drops the
    // extended part: SQLITE_BUSY_SNAPSHOT, 517, would become 5, which is SQLITE_BUSY.
    const auto busyCode = [&] {
        try {
            connection.run("SELECT * FROM t");
        } catch (const SqliteError &error) {
            return error.code() & 0xff;
        }
        return SQLITE_OK;
    };

    connection.setBusyTimeout(200ms);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(busyCode(), SQLITE_BUSY);
    // The lower bound shows that the statement really waited out its 200 ms, the upper one that it
    // then gave up.
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_LT(timer.elapsed(), 1500);

    // The timeout is now far above the 1500 ms allowed below, so an early end can only come from
    // the stop.
    connection.setBusyTimeout(5000ms);
    std::atomic<bool> stop = false;
    connection.setBusyStop([&] { return stop.load(); });
    // The flag is raised from another thread because this one is blocked inside the statement; it
    // is atomic since both threads use it.
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop = true;
    });
    timer.restart();
    EXPECT_EQ(busyCode(), SQLITE_BUSY);
    EXPECT_LT(timer.elapsed(), 1500);
    // The thread writes to a local variable and must be joined before it is destroyed, or the
    // program would terminate.
    stopper.join();
}

TEST(QuoteIdentifierTest, DoublesTheQuote)
{
    // Each quote inside the name is doubled and one pair is put around the result, so a name of
    // two quotes becomes six, and an empty name becomes just the pair.
    const struct {
        const char *name;
        const char *quoted;
    } cases[] = {{"plain", "\"plain\""}, {"we\"ird", "\"we\"\"ird\""}, {"", "\"\""}, {"\"\"", "\"\"\"\"\"\""}};
    for (const auto &testCase : cases) {
        EXPECT_EQ(quoteIdentifier("\"", testCase.name), testCase.quoted);
        EXPECT_EQ(quoteIdentifier(QStringLiteral("\""), QString::fromUtf8(testCase.name)),
                  QString::fromUtf8(testCase.quoted));
    }
    // The quote character is the caller's choice, and it is that character which is doubled inside
    // the name.
    EXPECT_EQ(quoteIdentifier("`", "a`b"), "`a``b`");
}
} // namespace
