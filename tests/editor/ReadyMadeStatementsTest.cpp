/*
 * Checks the ready-made SQL for tables and views, whose names are put in double quotes with inner
 * quotes doubled.
 */
#include "editor/ReadyMadeStatements.h"

#include <gtest/gtest.h>

TEST(ReadyMadeStatementsTest, tableStatementsQuoteEveryName)
{
    // The INSERT holds one underscore for each column as a placeholder.
    EXPECT_EQ(ReadyMadeStatements::forTable("people", {"id", "full \"name\""}),
              QStringList({"INSERT INTO \"people\" (\"id\",\"full \"\"name\"\"\")\nVALUES(_,_);",
                           "SELECT * FROM \"people\";", "DROP TABLE IF EXISTS \"people\";"}));
}

// A name from the file that reads as SQL stays one quoted name.
TEST(ReadyMadeStatementsTest, aNameThatLooksLikeSqlStaysAName)
{
    const QString name = "x; DROP TABLE y";
    // Without columns both lists stay empty, but the brackets remain.
    EXPECT_EQ(ReadyMadeStatements::forTable(name, {}),
              QStringList({"INSERT INTO \"x; DROP TABLE y\" ()\nVALUES();", "SELECT * FROM \"x; DROP TABLE y\";",
                           "DROP TABLE IF EXISTS \"x; DROP TABLE y\";"}));
    // The quote after v is doubled, so it does not end the name early.
    EXPECT_EQ(ReadyMadeStatements::forView("v\"; DROP TABLE y; --"),
              QStringList({"SELECT * FROM \"v\"\"; DROP TABLE y; --\";",
                           "DROP VIEW IF EXISTS \"v\"\"; DROP TABLE y; --\";"}));
}
