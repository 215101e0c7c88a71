/*
 * Pins the contents and order of the two word lists that SqlVocabulary offers, keywords and
 * function names. The keyword test checks the size, the ends and the place of the templates, then
 * strips those templates to check the rest for order and repeats. The function test compares the
 * whole list with a literal one.
 */
#include "editor/SqlVocabulary.h"

#include <gtest/gtest.h>

TEST(SqlVocabularyTest, keywordsAreSqlitesWithTheCreateTemplatesBeforeCreate)
{
    const QStringList &keywords = SqlVocabulary::keywords();
    // 147 words plus the two templates. The check is fatal because first() and last() need a
    // non-empty list.
    ASSERT_EQ(keywords.size(), 149);
    EXPECT_EQ(keywords.first(), "ABORT");
    EXPECT_EQ(keywords.last(), "WITHOUT");
    const qsizetype constraint = keywords.indexOf("CONSTRAINT");
    ASSERT_GE(constraint, 0);
    EXPECT_EQ(keywords.mid(constraint, 4),
              QStringList({"CONSTRAINT", "CREATE TABLE IF NOT EXISTS ", "CREATE VIEW IF NOT EXISTS ", "CREATE"}));
    // Apart from the two templates, the list is in alphabetical order.
    QStringList words = keywords;
    words.removeAt(constraint + 1);
    // The first removal moved the second template down to the same index.
    words.removeAt(constraint + 1);
    QStringList sorted = words;
    sorted.sort();
    EXPECT_EQ(words, sorted);
    EXPECT_EQ(words.removeDuplicates(), 0);
}

TEST(SqlVocabularyTest, functionsAreEachNameOnceInAscendingOrder)
{
    // Each piece but the last ends in a blank, which keeps names from joining across pieces; a
    // blank after zeroblob would add an empty entry.
    const QStringList expected = QStringLiteral(
        "abs acos acosh asin asinh atan atan2 atanh avg ceil ceiling changes char coalesce cos cosh count cume_dist "
        "date datetime degrees dense_rank exp first_value floor glob group_concat hex ifnull iif instr json "
        "json_array json_array_length json_each json_extract json_group_array json_group_object json_insert "
        "json_object json_patch json_quote json_remove json_replace json_set json_tree json_type json_valid "
        "julianday lag last_insert_rowid last_value lead length like likelihood likely ln load_extension log log10 "
        "log2 lower ltrim max min mod nth_value ntile nullif percent_rank pi pow power printf quote radians random "
        "randomblob rank replace round row_number rtrim sign sin sinh soundex sqlite_compileoption_get "
        "sqlite_compileoption_used sqlite_offset sqlite_source_id sqlite_version sqrt strftime substr substring sum "
        "tan tanh time total total_changes trim trunc typeof unicode unlikely upper zeroblob")
                                    .split(u' ');
    EXPECT_EQ(expected.size(), 110);
    EXPECT_EQ(SqlVocabulary::functions(), expected);
}
