/*
 * Compares the version and compile options given by SQLiteInformation with what the linked SQLite
 * library itself answers through its C API.
 */
#include "database_service/SQLiteInformation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(SQLiteInformation, versionIsTheLinkedLibrarys)
{
    ASSERT_TRUE(SQLiteInformation::version().has_value());
    EXPECT_EQ(*SQLiteInformation::version(), QString::fromLatin1(sqlite3_libversion()));
}

TEST(SQLiteInformation, compileOptionsAreTheLibrarysOwnInOrder)
{
    QStringList expected;
    // sqlite3_compileoption_get returns null for an index past the last option, which ends the
    // loop.
    for (int i = 0; const char *option = sqlite3_compileoption_get(i); ++i)
        expected.append(QString::fromLatin1(option));

    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(SQLiteInformation::compileOptions(), expected);
    EXPECT_EQ(SQLiteInformation::compileOptions().contains(QStringLiteral("ENABLE_DBSTAT_VTAB")),
              sqlite3_compileoption_used("ENABLE_DBSTAT_VTAB") == 1);
}
