#include "database_service/DatabaseWorker.h"
#include "database_service/DefaultDatabaseService.h"
#include "support/MetadataFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

// Calls arrive() once its tenth row is made, then runs on for many more rows
// (far past the progress handler's interval).
constexpr const char *longStatement = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                                      " SELECT sum(i + CASE WHEN i = 10 THEN arrive() ELSE 0 END) FROM n";
constexpr const char *longStatementValue = "5000050000";

// What arrive() does, the first time only, on the worker inside the statement.
struct Arrival {
    std::function<void()> action;
    bool done = false;
};

void arrive(sqlite3_context *context, int, sqlite3_value **)
{
    auto *arrival = static_cast<Arrival *>(sqlite3_user_data(context));
    if (!arrival->done) {
        arrival->done = true;
        arrival->action();
    }
    sqlite3_result_int(context, 0);
}

void installArrival(DatabaseWorker &worker, Arrival &arrival)
{
    await(worker.run([&arrival](SqliteConnection &connection) {
        sqlite3_create_function(connection.raw(), "arrive", 0, SQLITE_UTF8, &arrival, arrive, nullptr, nullptr);
    }));
}

struct YieldCase {
    const char *name;
    bool background;
    std::chrono::milliseconds grace;
    int runs;              // of the job
    bool jobDoneAtSelect;  // when the statement queued meanwhile runs
};

void PrintTo(const YieldCase &yieldCase, std::ostream *out)
{
    *out << yieldCase.name;
}

class JobMeetsWorkQueuedMeanwhile : public ::testing::TestWithParam<YieldCase> {};

} // namespace

// A background job gives way to work queued while its statement runs (once
// that work has waited for the grace) and is then run again, its future
// answered once; a foreground job is never interrupted so.
TEST_P(JobMeetsWorkQueuedMeanwhile, inTheOrderOfItsQueue)
{
    const YieldCase &yieldCase = GetParam();
    MetadataFixture fixture(QStringLiteral("CREATE TABLE t(x);"));
    DatabaseWorker &worker = fixture.service().worker();
    worker.setYieldGrace(yieldCase.grace);
    std::atomic<int> runs = 0;
    std::atomic<bool> jobDone = false;
    std::atomic<bool> jobDoneAtSelect = false;
    QFuture<void> select;
    Arrival arrival{[&] {
        select = worker.run([&](SqliteConnection &connection) {
            connection.run("SELECT 1");
            jobDoneAtSelect = jobDone.load();
        });
    }};
    installArrival(worker, arrival);

    const auto body = [&](SqliteConnection *connection) {
        ++runs;
        const std::string value = connection->singleText(longStatement).value_or(std::string());
        jobDone = true;
        return value;
    };
    QFuture<std::string> job = yieldCase.background
                                   ? worker.runInBackground(body)
                                   : worker.run([&](SqliteConnection &connection) { return body(&connection); });
    EXPECT_EQ(await(job), longStatementValue);
    EXPECT_EQ(job.resultCount(), 1);
    await(select);
    EXPECT_EQ(runs.load(), yieldCase.runs);
    EXPECT_EQ(jobDoneAtSelect.load(), yieldCase.jobDoneAtSelect);
}

INSTANTIATE_TEST_SUITE_P(DatabaseWorker, JobMeetsWorkQueuedMeanwhile,
                         ::testing::Values(YieldCase{"background", true, 0ms, 2, false},
                                           YieldCase{"backgroundWithinTheGrace", true, 24h, 1, true},
                                           YieldCase{"foreground", false, 0ms, 1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Closing ends a background job instead of running it again, even when other
// work waits.
TEST(DatabaseWorker, closingEndsABackgroundJobThatWouldYield)
{
    MetadataFixture fixture(QStringLiteral("CREATE TABLE t(x);"));
    DatabaseWorker &worker = fixture.service().worker();
    worker.setYieldGrace(0ms);
    std::atomic<int> runs = 0;
    QFuture<void> select;
    Arrival arrival{[&] {
        select = worker.run([](SqliteConnection &connection) { connection.run("SELECT 1"); });
        worker.beginClosing();
    }};
    installArrival(worker, arrival);

    QFuture<std::string> job = worker.runInBackground([&](SqliteConnection *connection) {
        ++runs;
        return connection->singleText(longStatement).value_or(std::string());
    });
    EXPECT_ANY_THROW(await(job));
    EXPECT_EQ(runs.load(), 1);
    select.waitForFinished();
}
