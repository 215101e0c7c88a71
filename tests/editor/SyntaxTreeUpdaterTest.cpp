/*
 * Drives SyntaxTreeUpdater through resetText and edit and checks the trees it hands back. After a
 * first reset there is no tree until events are processed, while an edit keeps a tree with shifted
 * offsets available at once. When the updater is current again, the tree's S-expression is
 * compared with that of a parse from scratch, so a wrong incremental result shows up as a
 * different shape.
 */
#include "support/EditorTestSupport.h"

#include "editor/SyntaxTreeUpdater.h"
#include "sqlite_grammar/SqliteLanguage.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The tree's S-expression, to compare two trees.
std::string shape(const TsTree &tree)
{
    char *text = ts_node_string(ts_tree_root_node(tree.raw()));
    std::string result = text;
    // ts_node_string allocates with malloc, so the caller frees the text once it is copied.
    std::free(text);
    return result;
}

std::string freshShape(const QString &text)
{
    auto parser = TsParser::create(sqliteLanguage());
    auto tree = parser->parse({reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())});
    return shape(*tree);
}

class SyntaxTreeUpdaterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("syntax-tree-tests"); }

    bool waitForCurrent() { return editor_test::processEventsUntil([this] { return updater.isCurrent(); }); }

    SyntaxTreeUpdater updater;
};

TEST_F(SyntaxTreeUpdaterTest, aTextIsParsedOffTheCallersTurn)
{
    QSignalSpy updates(&updater, &SyntaxTreeUpdater::treeUpdated);
    updater.resetText(QStringLiteral("SELECT 1;"));
    // Nothing comes back inside the call, however fast the parse.
    EXPECT_FALSE(updater.tree());
    EXPECT_FALSE(updater.isCurrent());
    ASSERT_TRUE(waitForCurrent());
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(shape(*updater.tree()), freshShape(QStringLiteral("SELECT 1;")));
    EXPECT_FALSE(updater.isParsing());
}

TEST_F(SyntaxTreeUpdaterTest, theTreeFollowsEachEditAtOnceAndCatchesUp)
{
    QString text = QStringLiteral("SELECT 1;\nSELECT 2;");
    updater.resetText(text);
    ASSERT_TRUE(waitForCurrent());

    // Several edits in a row, none waited for.
    for (int i = 0; i < 20; ++i) {
        text.insert(7, QStringLiteral("a"));
        // The arguments are position, units removed, units added and the text after the edit, so
        // text has to change first.
        updater.edit(7, 0, 1, text);
        // The offsets are the new text's at once.
        ASSERT_TRUE(updater.tree());
        // Two bytes per UTF-16 unit: the first insert makes 19 units 20, so the root ends at byte
        // 40.
        EXPECT_EQ(updater.tree()->rootNode().endByte(), std::uint32_t(2 * text.size()));
    }
    text.remove(7, 5);
    updater.edit(7, 5, 0, text);
    EXPECT_FALSE(updater.isCurrent());
    ASSERT_TRUE(waitForCurrent());
    EXPECT_EQ(shape(*updater.tree()), freshShape(text));
}

TEST_F(SyntaxTreeUpdaterTest, aParseOfAReplacedTextIsDropped)
{
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("SELECT %1 FROM t WHERE a = 'x';\n").arg(i);
    updater.resetText(big);
    // The case needs the first parse to be still pending when the second text replaces it.
    ASSERT_TRUE(updater.isParsing());
    const QString small = QStringLiteral("DELETE FROM t;");
    updater.resetText(small);
    // Connecting after both resets misses nothing, as results arrive only once events are
    // processed. A late result for the big text would make the count 2.
    QSignalSpy updates(&updater, &SyntaxTreeUpdater::treeUpdated);
    ASSERT_TRUE(waitForCurrent());
    // Only the tree of the new text ever came back.
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(shape(*updater.tree()), freshShape(small));
}

} // namespace
