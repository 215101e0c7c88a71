#include "database_service/QueryResult.h"
#include "support/LockHolder.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <chrono>
#include <thread>

// Another connection holds the database's lock for longer than the busy
// timeout (5 s). Nothing the caller asks for may wait for it that long: a
// stop or a close ends a statement's wait, and opening and closing never wait.
namespace {
using namespace std::chrono_literals;

class BusyDatabaseTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        runSqlScript(databasePath(), QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    }

    static int sqliteCode(const StatementResult &result)
    {
        const auto &error = result.error();
        return error && error->sqliteError() ? error->sqliteError()->code() & 0xff : SQLITE_OK;
    }
};

TEST_F(BusyDatabaseTest, StoppingEndsAWaitForALock)
{
    const auto service = openService();
    LockHolder lock(databasePath());
    std::stop_source stop;
    const auto future = service->execute(QStringLiteral("SELECT a FROM t;"), ExecuteMode::stopOnFirstError,
                                         stop.get_token());
    std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(future.isFinished());
    QElapsedTimer timer;
    timer.start();
    stop.request_stop();
    const auto operation = await(future);
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_TRUE(operation->queryWasCancelled());
    ASSERT_EQ(operation->results().size(), 1u);
    EXPECT_EQ(sqliteCode(*operation->results().at(0)), SQLITE_BUSY);

    // Once the lock is gone the connection reads as ever.
    lock.release();
    const auto next = await(service->execute(QStringLiteral("SELECT a FROM t;"), ExecuteMode::stopOnFirstError));
    EXPECT_FALSE(next->hasErrors());
}

// Closing ends a statement waiting for the lock and skips the statistics
// (which would wait for the same lock), with and without a waiting statement.
TEST_F(BusyDatabaseTest, ClosingNeverWaitsForALock)
{
    for (const bool statementWaiting : {true, false}) {
        ConnectionConfiguration configuration;
        configuration.gatherStatistics = true;
        const auto service = openService(configuration);
        const LockHolder lock(databasePath());
        QFuture<std::shared_ptr<SQLOperationResult>> waiting;
        if (statementWaiting) {
            waiting = service->execute(QStringLiteral("INSERT INTO t VALUES (2);"), ExecuteMode::stopOnFirstError);
            std::this_thread::sleep_for(200ms);
            ASSERT_FALSE(waiting.isFinished());
        }
        QElapsedTimer timer;
        timer.start();
        service->close();
        EXPECT_LT(timer.elapsed(), 1500) << statementWaiting;
        if (statementWaiting) {
            const auto operation = await(waiting);
            ASSERT_EQ(operation->results().size(), 1u);
            EXPECT_EQ(sqliteCode(*operation->results().at(0)), SQLITE_BUSY);
        }
    }
}

// The journal mode needs the lock; it is set on the worker afterwards, and
// takes effect once the lock is free.
TEST_F(BusyDatabaseTest, OpeningWithAJournalModeDoesNotWaitForTheLock)
{
    DatabaseConfiguration wal;
    wal.journalMode = DatabaseSettingJournalMode::wal;
    LockHolder lock(databasePath());
    QElapsedTimer timer;
    timer.start();
    const auto service = openService({}, {}, wal);
    EXPECT_LT(timer.elapsed(), 1500);
    lock.release();
    EXPECT_EQ(await(service->journalMode()), QStringLiteral("wal"));
}
} // namespace
