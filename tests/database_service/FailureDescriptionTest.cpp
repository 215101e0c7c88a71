/*
 * Checks the text describeFailure() gives for a captured exception: SQLite errors, which a caller
 * may word, the service's own errors, standard exceptions and values of other types.
 */
#include "database_service/DatabaseServiceError.h"
#include "database_service/FailureDescription.h"
#include "database_service/SqliteError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

// make_exception_ptr stores the value under its static type, so describeFailure can tell the types
// apart, even a plain int.
template<typename Failure>
std::exception_ptr failed(Failure failure)
{
    return std::make_exception_ptr(std::move(failure));
}

// 2067 is SQLite's extended code for a failed UNIQUE constraint, 19 + 8 * 256. The SQL is included
// because description() and summary() may differ by it.
const SqliteError constraint("UNIQUE constraint failed: t.id", 2067, std::string("INSERT INTO t VALUES (1)"));

TEST(FailureDescriptionTest, aSqliteErrorIsDescribedWithItsStatement)
{
    EXPECT_EQ(describeFailure(failed(constraint)), constraint.description());
}

TEST(FailureDescriptionTest, aSqliteErrorCanBeWordedByTheCaller)
{
    EXPECT_EQ(describeFailure(failed(constraint), [](const SqliteError &error) { return error.summary(); }),
              constraint.summary());
}

TEST(FailureDescriptionTest, theServicesOwnErrorsGiveTheirDescription)
{
    const auto error = DatabaseServiceError::connectionNotAvailable();
    EXPECT_EQ(describeFailure(failed(error)), error.localizedDescription());
    // The wording is for SQLite errors only.
    EXPECT_EQ(describeFailure(failed(error), [](const SqliteError &) { return QStringLiteral("sqlite"); }),
              error.localizedDescription());
}

TEST(FailureDescriptionTest, otherExceptionsGiveTheirWhat)
{
    EXPECT_EQ(describeFailure(failed(std::runtime_error("disk on fire"))), QStringLiteral("disk on fire"));
}

TEST(FailureDescriptionTest, anythingElseIsAnUnknownError)
{
    EXPECT_EQ(describeFailure(failed(42)), QStringLiteral("unknown error"));
}

} // namespace
