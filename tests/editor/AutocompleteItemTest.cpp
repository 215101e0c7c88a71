/*
 * Checks how suggestions become list items: the text to insert, the ids and the one-line display
 * text.
 */
#include "editor/AutocompleteItem.h"

#include <gtest/gtest.h>

using Autocomplete::ItemType;
using Autocomplete::Suggestion;

TEST(AutocompleteItemTest, itemsKeepTheOrderAndQuoteOnlyTablesAndViews)
{
    const QList<Suggestion> suggestions{{"my \"table\"", ItemType::table},
                                        {"v", ItemType::view},
                                        {"SELECT", ItemType::keyword},
                                        {"SELECT * FROM \"t\";", ItemType::extendedStatement}};
    const QList<Autocomplete::Item> items = Autocomplete::makeItems(suggestions, "se");
    ASSERT_EQ(items.size(), 4);
    // Names are inserted as SQL identifiers, with inner quotes doubled. Keywords and finished
    // statements go in unchanged, since quotes around them would turn them into identifiers.
    EXPECT_EQ(items[0].replacementString, "\"my \"\"table\"\"\"");
    EXPECT_EQ(items[1].replacementString, "\"v\"");
    EXPECT_EQ(items[2].replacementString, "SELECT");
    EXPECT_EQ(items[3].replacementString, "SELECT * FROM \"t\";");
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].suggestion, suggestions[i].text);
        EXPECT_EQ(items[i].type, suggestions[i].type);
        EXPECT_EQ(items[i].fragment, "se");
        EXPECT_FALSE(items[i].id.isNull());
    }
    // Ids differ between items of the same call.
    EXPECT_NE(items[0].id, items[1].id);
}

TEST(AutocompleteItemTest, displayTextIsOneLineWithSingleBlanks)
{
    // The lone newline in the first text becomes one blank. In the second, two blanks, a newline
    // and two more blanks shrink to one.
    const auto items = Autocomplete::makeItems(
        {{"INSERT INTO \"t\" (\"a\")\nVALUES(_);", ItemType::extendedStatement}, {"a  \n  b\tc", ItemType::other}},
        {});
    EXPECT_EQ(items[0].suggestionDisplaySingleLine, "INSERT INTO \"t\" (\"a\") VALUES(_);");
    // A single tab is no run of blanks.
    EXPECT_EQ(items[1].suggestionDisplaySingleLine, "a b\tc");
}
