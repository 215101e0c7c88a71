/*
 * Checks the mapping between SQLite's numeric result codes and their names in both directions, and
 * the one-line text built from an SqliteError. The expected numbers come from sqlite3.h, so the
 * mapping is held against the header the test is built with. The message tests start from a real
 * failure on an in-memory database and go on to hand-made errors for the rarer shapes.
 */
#include "project/ResultCode.h"

#include "database_service/SqliteError.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

TEST(ResultCode, namesEveryCodeOfTheLinkedLibrary)
{
    EXPECT_EQ(ResultCode::name(SQLITE_OK), QStringLiteral("SQLITE_OK"));
    EXPECT_EQ(ResultCode::name(SQLITE_CONSTRAINT_UNIQUE), QStringLiteral("SQLITE_CONSTRAINT_UNIQUE"));
    EXPECT_EQ(ResultCode::name(SQLITE_IOERR_SHORT_READ), QStringLiteral("SQLITE_IOERR_SHORT_READ"));
    EXPECT_EQ(ResultCode::name(SQLITE_DONE), QStringLiteral("SQLITE_DONE"));
    EXPECT_EQ(ResultCode::fromName(QStringLiteral("SQLITE_BUSY_TIMEOUT")), ResultCode::Code::BUSY_TIMEOUT);
    EXPECT_EQ(int(ResultCode::Code::BUSY_TIMEOUT), SQLITE_BUSY_TIMEOUT);
    EXPECT_EQ(ResultCode::name(9999), std::nullopt);
    EXPECT_EQ(ResultCode::fromName(QStringLiteral("SQLITE_NOPE")), std::nullopt);
    // Every name maps back to its own code.
    for (int code = 0; code < 0x10000; ++code) {
        // Numbers without a name are skipped. The range takes in extended codes, which keep the
        // primary code in the low byte: 2067 is 19 + 8 * 256.
        if (const auto name = ResultCode::name(code)) {
            ASSERT_EQ(int(*ResultCode::fromName(*name)), code) << name->toStdString();
        }
    }
}

TEST(ResultCode, messageOfARealConstraintFailure)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // Without extended codes the failing insert would return plain SQLITE_CONSTRAINT (19), not
    // 2067.
    sqlite3_extended_result_codes(db.get(), 1);
    ASSERT_EQ(sqlite3_exec(db.get(), "CREATE TABLE t(id INTEGER UNIQUE); INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const char *sql = "INSERT INTO t VALUES(1)";
    const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    // Taken right after the failure, because the next call on the connection replaces its error
    // text.
    const SqliteError error = SqliteError::fromConnection(db.get(), code, std::string(sql));

    EXPECT_EQ(ResultCode::message(error),
              QStringLiteral("UNIQUE constraint failed: t.id (INSERT INTO t VALUES(1)) (SQLITE_CONSTRAINT_UNIQUE(2067))"));
}

TEST(ResultCode, messageWithoutStatementOrKnownCode)
{
    EXPECT_EQ(ResultCode::message(SqliteError("database is locked", SQLITE_BUSY)),
              QStringLiteral("database is locked (SQLITE_BUSY(5))"));
    // A code without a name leaves its parentheses empty; the number is not shown either.
    EXPECT_EQ(ResultCode::message(SqliteError("odd", 4242, std::string("SELECT 1"))), QStringLiteral("odd (SELECT 1) ()"));
}

TEST(ResultCode, messageKeepsAStatementOverSeveralLinesOnOneLine)
{
    EXPECT_EQ(ResultCode::message(SqliteError("no such table: nosuch", SQLITE_ERROR,
                                              std::string("\n  SELECT *\n\n     FROM nosuch;  \n"))),
              QStringLiteral("no such table: nosuch (SELECT * FROM nosuch;) (SQLITE_ERROR(1))"));
}
