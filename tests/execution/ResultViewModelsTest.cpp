/*
 * Tests the two view models behind the results area without any widgets. One holds the outcome of
 * a whole run, the other a single query's result. The tests pin down when each has something to
 * display, and that replacing or clearing the content is announced by a signal or by the reload
 * flag. The last test fetches real rows from a database service to show that they are shared.
 */
#include "execution/OperationResultsViewModel.h"
#include "execution/QueryResultViewModel.h"

#include "database_service/ErrorResult.h"
#include "database_service/ExecuteResult.h"

#include "support/ExecutionTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace execution_test;

class ResultViewModelsTest : public ::testing::Test {
protected:
    // A core application is enough, because nothing here creates a widget.
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("execution-tests"); }
};

TEST_F(ResultViewModelsTest, anOperationResultIsDisplayableWhenItHoldsAnyStatementResult)
{
    struct Case {
        bool failed;
        bool succeeded;
        bool displayable;
    };
    // Errors count as something to display. Only a run with no statement results at all is not
    // displayable.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, true}}) {
        auto result = std::make_shared<SQLOperationResult>();
        if (c.failed)
            result->appendResult(std::make_shared<ErrorResult>(DatabaseServiceError::emptyStatement()));
        if (c.succeeded)
            result->appendResult(std::make_shared<ExecuteResult>());
        OperationResultsViewModel model(result);
        EXPECT_EQ(model.hasDisplayableResult(), c.displayable) << c.failed << c.succeeded;
    }
}

TEST_F(ResultViewModelsTest, clearingAnOperationResultDropsItAndHoldsAnEmptyOne)
{
    auto result = std::make_shared<SQLOperationResult>();
    result->appendResult(std::make_shared<ExecuteResult>());
    OperationResultsViewModel model(result);
    QSignalSpy changed(&model, &OperationResultsViewModel::operationResultChanged);
    model.clear();
    EXPECT_EQ(changed.count(), 1);
    // Clearing swaps in a new empty result instead of a null pointer, so callers can go on using
    // operationResult() without a null check.
    EXPECT_NE(model.operationResult(), result);
    EXPECT_TRUE(model.operationResult()->results().empty());
    EXPECT_FALSE(model.hasDisplayableResult());
}

TEST_F(ResultViewModelsTest, aQueryResultIsDisplayableWithRowsOrAnError)
{
    QueryResultViewModel model;
    EXPECT_FALSE(model.actuallyNeedsReload());
    EXPECT_FALSE(model.hasDisplayableResult());
    auto failed = std::make_shared<QueryResult>();
    failed->setError(DatabaseServiceError::emptyStatement());
    model.setQueryResult(failed);
    EXPECT_TRUE(model.hasDisplayableResult());

    // The flag is lowered by hand, as a view does after loading. Setting the very same object
    // again must still raise it and emit the signal; an early return for an equal pointer would
    // break this.
    model.setActuallyNeedsReload(false);
    QSignalSpy changed(&model, &QueryResultViewModel::queryResultChanged);
    model.setQueryResult(failed);
    EXPECT_TRUE(model.actuallyNeedsReload());
    EXPECT_EQ(changed.count(), 1);

    model.setActuallyNeedsReload(false);
    model.clear();
    EXPECT_TRUE(model.actuallyNeedsReload());
    EXPECT_FALSE(model.hasDisplayableResult());
}

TEST_F(ResultViewModelsTest, aQueryResultHoldsTheServiceRowsWithoutCopying)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rows.sqlite"));
    createDatabase(path, "CREATE TABLE t(x); INSERT INTO t VALUES (1), (2);");
    const auto service = openService(path, DatabaseID::create());
    auto future = service->execute(QStringLiteral("SELECT x FROM t"), ExecuteMode::stopOnFirstError);
    // Waiting this way keeps the event loop running until the service has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }));
    const auto query = std::dynamic_pointer_cast<QueryResult>(future.result()->results().at(0));
    ASSERT_TRUE(query);

    QueryResultViewModel model;
    model.setQueryResult(query);
    // Comparing the raw pointers proves that model and service result share one set of rows; equal
    // contents would not rule out a copy.
    EXPECT_EQ(model.queryResult()->elements().get(), query->elements().get());
    EXPECT_EQ(model.queryResult()->rowCount(), 2);
    EXPECT_TRUE(model.hasDisplayableResult());
    // The service lets go of the database while the temporary folder still exists; the folder is
    // deleted at the end of the scope.
    service->close();
}
