/*
 * Exercises the database service on real SQLite files: opening, validity, journal mode,
 * transactions, reconnecting, preparing a new file and closing. A typical test seeds a file with
 * runSqlScript, opens a service on it, waits for the futures that its calls return and reads the
 * outcome back through the same connection. Failures show up in two ways, and the tests keep them
 * apart: a statement that fails leaves its error in the operation's results, while a call that
 * cannot be carried out throws when it is opened or awaited.
 */
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceNotifications.h"
#include "database_service/NotificationCenter.h"
#include "database_service/QueryResult.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class DatabaseServiceTest : public ServiceFixture {
protected:
    // The single text value of `sql`, read through the service.
    static QString single(DefaultDatabaseService &service, const QString &sql)
    {
        const auto operation = await(service.execute(sql, ExecuteMode::stopOnFirstError));
        const auto result = std::dynamic_pointer_cast<QueryResult>(operation->results().at(0));
        // The cast gives null when the statement produced no rows-type result. The placeholder
        // equals none of the expected values, so the problem surfaces as a failed comparison in
        // the caller and not as a null dereference.
        if (!result || result->hasError() || result->rowCount() != 1)
            return QStringLiteral("<no single value>");
        return result->elements()->front().field(0).value();
    }
};

TEST_F(DatabaseServiceTest, ConnectionOptionsReadBackThroughPragmas)
{
    // The two rows are opposites: each option is on in one and off in the other, so an option that
    // is ignored fails in at least one of them.
    const struct {
        bool foreignKeys;
        bool trusted;
        bool defensive;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const auto &testCase : cases) {
        ConnectionConfiguration configuration;
        configuration.enableForeignKeys = testCase.foreignKeys;
        configuration.trustedSchema = testCase.trusted;
        configuration.enableDefensiveMode = testCase.defensive;
        const auto service = openService(configuration);
        EXPECT_EQ(single(*service, QStringLiteral("PRAGMA foreign_keys")), testCase.foreignKeys ? "1" : "0");
        EXPECT_EQ(single(*service, QStringLiteral("PRAGMA trusted_schema")), testCase.trusted ? "1" : "0");
        // Defensive mode refuses to switch the journal off.
        EXPECT_EQ(single(*service, QStringLiteral("PRAGMA journal_mode = OFF")), testCase.defensive ? "delete" : "off");
        EXPECT_TRUE(await(service->isValid()));
        service->close();
    }
}

// Opening a connection reads nothing: only the header and the schema tell a
// database from another file.
TEST_F(DatabaseServiceTest, IsValidReadsTheHeaderAndTheSchema)
{
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    QFile source(databasePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray sound = source.readAll();
    // Guarantees that the file is longer than its 100-byte header, which the size of the filler
    // below depends on.
    ASSERT_GE(sound.size(), 4096);

    // SQLite takes a zero-length file for an empty database, hence valid. The notes fail on the
    // magic string. The garbage file keeps the original first 100 bytes, so its header reads well
    // and just the attempt to read the schema can expose it.
    const struct {
        const char *name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"sound.db", sound, true},
        {"empty.db", QByteArray(), true},
        {"notes.db", QByteArray("These are my notes, long enough to look like a file of some size.\n").repeated(80), false},
        {"garbage.db", sound.left(100) + QByteArray(sound.size() - 100, '\x5a'), false},
    };
    for (const auto &c : cases) {
        const QString path = pathInFolder(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Flushes the buffered bytes to disk before the service opens the same path.
        file.close();
        const auto service = openService({}, path);
        const QFuture<bool> answer = service->isValid();
        // Waits without fetching the result, because a bad file may answer with false or with an
        // exception, and both count as not valid here. The result() call below rethrows a stored
        // exception.
        ASSERT_TRUE(waitFor(answer));
        bool valid = false;
        try {
            valid = answer.result();
        } catch (const std::exception &) {
            valid = false;
        }
        EXPECT_EQ(valid, c.valid) << c.name;
        service->close();
    }
}

TEST_F(DatabaseServiceTest, JournalModeIsSetFromTheConfigurationAndReadBack)
{
    // The mode is set through the first service alone. WAL is stored in the database file, so the
    // second service, opened without this configuration, must still report it.
    DatabaseConfiguration wal;
    wal.journalMode = DatabaseSettingJournalMode::wal;
    auto service = openService({}, {}, wal);
    EXPECT_EQ(await(service->journalMode()), QStringLiteral("wal"));
    service->close();
    service = openService();
    EXPECT_EQ(await(service->journalMode()), QStringLiteral("wal"));
    service->close();
    // On a closed service this call answers with an empty value, unlike isValid() and execute(),
    // which throw.
    EXPECT_EQ(await(service->journalMode()), std::nullopt);
}

TEST_F(DatabaseServiceTest, ReadOnlyConnectionRefusesWrites)
{
    // The table has to exist beforehand: without it the INSERT would fail for a missing table and
    // say nothing about read-only access.
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a);"));
    ConnectionConfiguration configuration;
    configuration.connectionIsReadOnly = true;
    const auto service = openService(configuration);
    // isReadOnly() returns a variant of a bool and an error; std::get throws if it holds the
    // error, which fails the test.
    EXPECT_EQ(std::get<bool>(service->isReadOnly()), true);
    const auto operation = await(service->execute(QStringLiteral("INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError));
    ASSERT_TRUE(operation->results().at(0)->error());
    ASSERT_TRUE(operation->results().at(0)->error()->sqliteError());
    // Extended result codes keep the primary code in their low byte. SQLITE_READONLY_DBMOVED, for
    // example, is 1032, and 1032 & 0xff is 8, which is SQLITE_READONLY.
    EXPECT_EQ(operation->results().at(0)->error()->sqliteError()->code() & 0xff, SQLITE_READONLY);
    EXPECT_FALSE(operation->changesData());

    // Opened on the same file while the read-only service is still open, which shows that the
    // setting belongs to the connection and not to the file.
    const auto writable = openService();
    EXPECT_EQ(std::get<bool>(writable->isReadOnly()), false);
}

TEST_F(DatabaseServiceTest, AWriteToAFileDeletedWhileOpenSaysSo)
{
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a);"));
    const auto service = openService();
    (void)await(service->execute(QStringLiteral("SELECT * FROM t;"), ExecuteMode::stopOnFirstError));
    // On Unix, removing the name leaves the open file usable through its descriptor, so the INSERT
    // still gets as far as SQLite, which then notices that the path no longer leads to the file it
    // has open.
    ASSERT_TRUE(QFile::remove(databasePath()));
    const auto operation = await(service->execute(QStringLiteral("INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError));
    const auto &error = operation->results().at(0)->error();
    ASSERT_TRUE(error && error->sqliteError());
    // Compares the full extended code. Masked to its low byte it would look the same as an
    // ordinary read-only refusal.
    EXPECT_EQ(error->sqliteError()->code(), SQLITE_READONLY_DBMOVED);
    EXPECT_NE(error->sqliteError()->message().find("moved or deleted"), std::string::npos)
        << error->sqliteError()->message();
}

TEST_F(DatabaseServiceTest, MissingFileFailsWithoutBeingCreated)
{
    const QString path = pathInFolder(QStringLiteral("moved.sqlite"));
    try {
        (void)openService({}, path);
        // FAIL() returns from the test and throws nothing, so the catch below does not swallow it.
        FAIL() << "a missing file opened";
    } catch (const DatabaseServiceError &error) {
        EXPECT_EQ(error.kind(), DatabaseServiceError::Kind::databaseNotAccessible);
    }
    // A connection that may create files would replace a moved database by a new, empty one, so
    // the refusal must leave nothing at the path.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Each way of failing to open says why, at once: nothing is read from a FIFO
// or a device.
TEST_F(DatabaseServiceTest, OpeningFailuresCarryTheirReason)
{
    const QString unreadable = pathInFolder(QStringLiteral("unreadable.sqlite"));
    runSqlScript(unreadable, QStringLiteral("CREATE TABLE t(a);"));
    // An empty permission set takes read access away from the owner too.
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    const QString fifo = pathInFolder(QStringLiteral("fifo.sqlite"));
    // Opening a FIFO for reading blocks until a writer appears. None ever does here, so the kind
    // of file has to be found out before the open or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeroLink = pathInFolder(QStringLiteral("zero.sqlite"));
    // The link leads to a device, so the reason expected below describes the target and not the
    // link. Reading from this device would never reach an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    const QString folder = pathInFolder(QStringLiteral("folder.sqlite"));
    ASSERT_TRUE(QDir().mkdir(folder));

    // System reasons are built with qt_error_string() because their wording depends on the
    // platform and its language; the other texts are the service's own.
    const struct {
        QString path;
        QString reason;
        bool skippedAsRoot;
    } cases[] = {
        {folder, QStringLiteral("is a folder"), false},
        {pathInFolder(QStringLiteral("missing.sqlite")), qt_error_string(ENOENT), false},
        // Root reads anything.
        {unreadable, qt_error_string(EACCES), true},
        {fifo, QStringLiteral("is not a regular file"), false},
        {zeroLink, QStringLiteral("is not a regular file"), false},
    };
    for (const auto &testCase : cases) {
        if (testCase.skippedAsRoot && ::geteuid() == 0)
            continue;
        try {
            (void)openService({}, testCase.path);
            // ADD_FAILURE() lets the loop go on to the remaining paths, where FAIL() would leave
            // the test at the first one.
            ADD_FAILURE() << testCase.path.toStdString() << " opened";
        } catch (const DatabaseServiceError &error) {
            EXPECT_EQ(error.kind(), DatabaseServiceError::Kind::databaseNotAccessible);
            EXPECT_EQ(error.localizedDescription(),
                      QStringLiteral("The database file is not accessible: ") + testCase.reason)
                << testCase.path.toStdString();
        }
    }
}

TEST_F(DatabaseServiceTest, TransactionsAroundCommitAndRollback)
{
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a);"));
    const auto service = openService();
    EXPECT_TRUE(service->autocommit());
    // No transaction is open at this point. SQLite refuses both statements then, and its error has
    // to arrive through the future.
    EXPECT_THROW(awaitVoid(service->commit()), SqliteError);
    EXPECT_THROW(awaitVoid(service->rollback()), SqliteError);

    (void)await(service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError));
    // A BEGIN run by execute() stays in force after that call has ended, which is what lets the
    // separate rollback() and commit() calls act on it.
    EXPECT_FALSE(service->autocommit());
    awaitVoid(service->rollback());
    EXPECT_TRUE(service->autocommit());
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));

    (void)await(service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (2);"), ExecuteMode::stopOnFirstError));
    awaitVoid(service->commit());
    EXPECT_TRUE(service->autocommit());
    // The expected count is 1 and not 2, because the row inserted before the rollback is gone.
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));
}

// Reopening a connection would roll back what the user left open, so a
// reconnect waits until the transaction is finished, and an unchanged
// configuration keeps the connection as it is.
TEST_F(DatabaseServiceTest, ReconnectKeepsOpenTransactionsAndUnchangedConnections)
{
    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a);"));
    const auto service = openService();
    (void)await(service->execute(QStringLiteral("CREATE TEMP TABLE marker(x);"), ExecuteMode::stopOnFirstError));
    awaitVoid(service->reconnect(ConnectionConfiguration{}));
    // A temp table disappears with its connection. That the marker can still be queried proves
    // that the connection was not reopened.
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM temp.marker")), QStringLiteral("0"));

    ConnectionConfiguration changed;
    changed.enableForeignKeys = false;
    (void)await(service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError));
    // The refusal must come before the connection is touched: the transaction is still open
    // afterwards, and its commit below keeps the row.
    EXPECT_THROW(awaitVoid(service->reconnect(changed)), DatabaseServiceError);
    EXPECT_FALSE(service->autocommit());
    awaitVoid(service->commit());
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));

    awaitVoid(service->reconnect(changed));
    EXPECT_EQ(service->connectionConfiguration(), changed);
    EXPECT_EQ(single(*service, QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("0"));
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM temp.sqlite_schema")), QStringLiteral("0"));
}

// Two reconnects to the same configuration asked for in a row reopen the
// connection once: the second finds it changed already and keeps it.
TEST_F(DatabaseServiceTest, RepeatedReconnectReopensOnce)
{
    const auto service = openService();
    ConnectionConfiguration changed;
    changed.enableForeignKeys = false;
    // The three calls are issued without waiting in between, so the marker is created after the
    // first reconnect and before the second. A second reopening would drop it, and the count below
    // would be 0.
    const auto first = service->reconnect(changed);
    const auto marker = service->execute(QStringLiteral("CREATE TEMP TABLE marker(x);"), ExecuteMode::stopOnFirstError);
    const auto second = service->reconnect(changed);
    awaitVoid(first);
    EXPECT_FALSE(await(marker)->hasErrors());
    awaitVoid(second);
    EXPECT_EQ(single(*service, QStringLiteral("SELECT count(*) FROM temp.sqlite_schema WHERE name = 'marker'")),
              QStringLiteral("1"));
    EXPECT_EQ(single(*service, QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("0"));
}

// A file that cannot be prepared is reported to the caller, so that the add
// form can show why and drop the connection.
TEST_F(DatabaseServiceTest, InitNewDatabasePassesItsFailureOn)
{
    const QString empty = pathInFolder(QStringLiteral("readonly.sqlite"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ConnectionConfiguration readOnly;
    readOnly.connectionIsReadOnly = true;
    const auto service = openService(readOnly, empty);
    // The connection is read-only, so preparing the file fails inside SQLite and the error is
    // SQLite's. After close() the same call fails with the service's own error type.
    EXPECT_THROW(awaitVoid(service->initNewDatabase()), SqliteError);
    // A failed preparation must leave the file at zero length.
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    service->close();
    EXPECT_THROW(awaitVoid(service->initNewDatabase()), DatabaseServiceError);
}

TEST_F(DatabaseServiceTest, InitNewDatabasePreparesOnlyAnEmptyFile)
{
    const QString empty = pathInFolder(QStringLiteral("new.sqlite"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto fresh = openService({}, empty);
    awaitVoid(fresh->initNewDatabase());
    // An untouched new database has no bytes on disk, so a size above 0 means that the preparation
    // wrote to it.
    EXPECT_GT(QFileInfo(empty).size(), 0);
    EXPECT_EQ(await(fresh->journalMode()), QStringLiteral("delete"));

    runSqlScript(databasePath(), QStringLiteral("CREATE TABLE kept(a); INSERT INTO kept VALUES (1);"));
    QFile before(databasePath());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();
    const auto existing = openService({}, databasePath());
    awaitVoid(existing->initNewDatabase());
    // Closes before the second read, so that the comparison also covers anything that closing
    // might write.
    existing->close();
    QFile after(databasePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Comparing whole files is stricter than comparing rows: in rollback-journal mode even a small
    // committed write alters the change counter in the header.
    EXPECT_EQ(after.readAll(), original);
}

TEST_F(DatabaseServiceTest, CloseOptimizesWhenConfiguredAndPostsOnce)
{
    for (const bool gather : {true, false}) {
        // Both rounds use the same file, so the script also drops sqlite_stat1. Statistics left by
        // the first round would otherwise make the second one, which expects none, fail.
        runSqlScript(databasePath(), QStringLiteral("DROP TABLE IF EXISTS t; DROP TABLE IF EXISTS sqlite_stat1;"
                                                    "CREATE TABLE t(a, b); CREATE INDEX ta ON t(a);"
                                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                    "WHERE i < 1000) INSERT INTO t SELECT i, i FROM n;"));
        ConnectionConfiguration configuration;
        // The lookup by the indexed column that follows gives SQLite a query to base its
        // statistics on. A connection that had used no table could close without gathering
        // anything.
        configuration.gatherStatistics = gather;
        const auto service = openService(configuration);
        (void)await(service->execute(QStringLiteral("SELECT count(*) FROM t WHERE a = 5;"), ExecuteMode::stopOnFirstError));

        std::vector<Notification> removed;
        // The callback fills `removed` by reference, so the vector is declared first and outlives
        // the token.
        const auto token = NotificationCenter::instance().observe(
            DatabaseServiceNotifications::databaseServiceRemoved, nullptr,
            [&](const Notification &notification) { removed.push_back(notification); });
        service->close();
        service->close();
        // The notification must not be delivered from inside close(); it arrives when the event
        // loop runs.
        EXPECT_TRUE(removed.empty());
        EXPECT_TRUE(processEventsUntil([&] { return !removed.empty(); }));
        // Gives a second notification, if the second close() had posted one, the chance to arrive
        // before the count is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].userInfo.value(DatabaseServiceNotifications::databaseIdKey).value<DatabaseID>(),
                  service->id());
        EXPECT_EQ(removed[0].userInfo.value(DatabaseServiceNotifications::serviceObjectIdKey).toULongLong(),
                  service->instanceSerial());

        EXPECT_THROW(await(service->isValid()), DatabaseServiceError);
        EXPECT_THROW(await(service->execute(QStringLiteral("SELECT 1"), ExecuteMode::stopOnFirstError)),
                     DatabaseServiceError);
        // Here the failure comes back inside the returned variant, while the two calls above throw
        // theirs.
        EXPECT_TRUE(std::holds_alternative<DatabaseServiceError>(service->isReadOnly()));

        const auto check = openService();
        EXPECT_EQ(single(*check, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'")),
                  gather ? "1" : "0")
            << gather;
        check->close();
        // Delivers the notification about closing `check` within this round. Left in the queue, it
        // could reach the observer of the next round and be counted there.
        QCoreApplication::processEvents();
    }
}
} // namespace
