/*
 * Drives the find bar with key and mouse events on an active editor, and checks the plain text
 * search by itself with a table of cases. A bar test opens an editor, presses Ctrl+F or Ctrl+H in
 * the text, types into the bar's fields, and then reads the selection, the count text and the
 * marks. Results come back after the keystroke, so a test has to wait for the search to end before
 * it reads them.
 */
#include "support/EditorWidgetTestSupport.h"

#include "editor/EditorView.h"
#include "editor/FindBar.h"
#include "editor/TextSearch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace editor_widget_test;

namespace {

class FindBarTest : public EditorWidgetTest
{
protected:
    // A shown, active editor with `sql` and the caret at its start.
    std::unique_ptr<SQLEditor> openActive(const QString &sql)
    {
        auto editor = openEditor(tab(sql));
        editor->activateWindow();
        // Keyboard focus needs an active window, and the tests below check which widget has it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // A new cursor stands at position 0, so the first search starts from the top of the text.
        QTextCursor start(editor->textView().document());
        editor->textView().setTextCursor(start);
        editor->textView().setFocus();
        drainEvents();
        return editor;
    }

    static FindBar &bar(const SQLEditor &editor) { return editor.editorView().findBar(); }

    // Waits for the bar's search to come back.
    static void settle(const SQLEditor &editor)
    {
        EXPECT_TRUE(waitFor([&] { return !bar(editor).isSearching(); }));
        // Lets events that the finished search has queued run before the caller reads the
        // selection or the marks.
        drainEvents();
    }

    // Needs at least one range in the list; a bare caret is expected to appear as a range of
    // length 0.
    static TextRange selection(const SQLEditor &editor) { return editor.textView().selectedRanges().first(); }

    static void key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, key, modifiers);
    }
};

TEST_F(FindBarTest, findsAsTheUserTypesAndStepsBothWaysWithWrapAround)
{
    // Each of the first two lines is 10 units long with its line break, so "sel" matches at 0, 10
    // and 20 when case is ignored.
    const auto editor = openActive(QStringLiteral("select a;\nSELECT b;\nSelect c;"));
    EditorTextView &view = editor->textView();
    FindBar &findBar = bar(*editor);
    ASSERT_TRUE(findBar.isHidden());

    key(&view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(findBar.isVisible());
    ASSERT_TRUE(findBar.searchField().hasFocus());
    EXPECT_FALSE(findBar.isReplacing());
    QTest::keyClicks(&findBar.searchField(), QStringLiteral("sel"));
    settle(*editor);
    EXPECT_EQ(selection(*editor), (TextRange{0, 3}));
    EXPECT_EQ(findBar.countText(), QStringLiteral("1 of 3"));
    EXPECT_EQ(findBar.markCount(), 3);

    QLineEdit *field = &findBar.searchField();
    // The rows build on one another: each starts from the match the row before has selected, so
    // their order matters.
    const struct
    {
        QWidget *target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Start of the match expected to be selected; its length is 3, as "sel" has three letters.
        quint64 selected;
        const char *count;
    } steps[] = {
        {field, Qt::Key_Return, Qt::NoModifier, 10, "2 of 3"},
        {field, Qt::Key_F3, Qt::NoModifier, 20, "3 of 3"},
        {field, Qt::Key_Return, Qt::NoModifier, 0, "1 of 3"},       // wraps to the first
        {field, Qt::Key_Return, Qt::ShiftModifier, 20, "3 of 3"},   // wraps to the last
        {field, Qt::Key_F3, Qt::ShiftModifier, 10, "2 of 3"},
        {&view, Qt::Key_F3, Qt::NoModifier, 20, "3 of 3"},          // also from the text
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.count);
        if (step.target == &view)
            view.setFocus();
        key(step.target, step.key, step.modifiers);
        settle(*editor);
        EXPECT_EQ(selection(*editor), (TextRange{step.selected, 3}));
        EXPECT_EQ(findBar.countText(), QString::fromLatin1(step.count));
    }

    // Case and whole words narrow the matches.
    findBar.searchField().setFocus();
    // Match 3 at 20 was selected. With case respected "SELECT" and "Select" drop out, so the
    // selection has to move back to 0.
    QTest::mouseClick(&findBar.caseSensitiveToggle(), Qt::LeftButton);
    settle(*editor);
    EXPECT_EQ(findBar.matchCount(), 1);
    EXPECT_EQ(selection(*editor), (TextRange{0, 3}));
    // The case toggle is still on. "sel" is just a part of "select", so the last match goes as
    // well.
    QTest::mouseClick(&findBar.wholeWordToggle(), Qt::LeftButton);
    settle(*editor);
    EXPECT_EQ(findBar.matchCount(), 0);
    EXPECT_EQ(findBar.countText(), QStringLiteral("0 of 0"));

    // Escape closes the bar, takes the marks away and hands the focus back.
    findBar.searchField().setFocus();
    key(&findBar.searchField(), Qt::Key_Escape);
    EXPECT_TRUE(findBar.isHidden());
    EXPECT_TRUE(view.hasFocus());
    EXPECT_EQ(findBar.markCount(), 0);
}

TEST_F(FindBarTest, theSelectionBecomesTheSearchText)
{
    const auto editor = openActive(QStringLiteral("SELECT abc FROM t WHERE abc > 1;"));
    EditorTextView &view = editor->textView();
    QTextCursor cursor(view.document());
    cursor.setPosition(7);
    // The first call put both ends at 7; keeping the anchor there selects the units 7 to 9, "abc".
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    key(&view, Qt::Key_F, Qt::ControlModifier);
    settle(*editor);
    EXPECT_EQ(bar(*editor).searchField().text(), QStringLiteral("abc"));
    EXPECT_EQ(selection(*editor), (TextRange{7, 3}));
    // The selected occurrence itself is match 1. The search does not skip ahead to the second
    // "abc" after WHERE.
    EXPECT_EQ(bar(*editor).countText(), QStringLiteral("1 of 2"));
}

TEST_F(FindBarTest, replaceAllIsOneUndoStepAndReplaceGoesOn)
{
    const QString sql = QStringLiteral("SELECT a1, a2 FROM t WHERE a3;");
    const auto editor = openActive(sql);
    EditorTextView &view = editor->textView();
    FindBar &findBar = bar(*editor);
    key(&view, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(findBar.isReplacing());
    QTest::keyClicks(&findBar.searchField(), QStringLiteral("a"));
    settle(*editor);
    // The letter "a" occurs in a1, a2 and a3 and in none of the keywords.
    ASSERT_EQ(findBar.matchCount(), 3);
    findBar.replaceField().setFocus();
    // "col" contains no "a", so replaced text cannot match again and the count can fall to 0 at
    // the end.
    QTest::keyClicks(&findBar.replaceField(), QStringLiteral("col"));

    // Return in the replacement replaces the selected match and goes on.
    key(&findBar.replaceField(), Qt::Key_Return);
    settle(*editor);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT col1, a2 FROM t WHERE a3;"));
    // "col1" is two units longer than "a1", so the "a" of a2 has moved from 11 to 13.
    EXPECT_EQ(selection(*editor), (TextRange{13, 1}));

    QPushButton *all = nullptr;
    // The button is looked up by its exact label, so changing that label makes the assertion below
    // fail.
    for (QPushButton *button : findBar.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Replace All"))
            all = button;
    }
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    settle(*editor);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT col1, col2 FROM t WHERE col3;"));
    EXPECT_EQ(findBar.matchCount(), 0);

    view.setFocus();
    // One undo brings back both a2 and a3, which shows that Replace All was a single step. The
    // next undo takes back the earlier single replacement.
    key(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT col1, a2 FROM t WHERE a3;"));
    key(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.toPlainText(), sql);
}

TEST_F(FindBarTest, anEditWhileTheBarIsOpenSearchesAgain)
{
    const auto editor = openActive(QStringLiteral("SELECT a FROM t;"));
    EditorTextView &view = editor->textView();
    FindBar &findBar = bar(*editor);
    key(&view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(&findBar.searchField(), QStringLiteral("a"));
    settle(*editor);
    ASSERT_EQ(findBar.matchCount(), 1);
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    view.setTextCursor(end);
    view.setFocus();
    QTest::keyClicks(&view, QStringLiteral(" SELECT a"));
    // Waiting for an idle bar is not enough, since it may be idle because the search for the edit
    // has not begun. The count of 2 shows that the last typed letter was seen.
    EXPECT_TRUE(waitFor([&] { return findBar.matchCount() == 2 && !findBar.isSearching(); }));
    EXPECT_EQ(findBar.markCount(), 2);
}

TEST_F(FindBarTest, aReadOnlyEditorFindsButDoesNotReplace)
{
    const auto editor = openEditor(tab(QStringLiteral("SELECT 1;")), true);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->textView().setFocus();
    // Ctrl+H is the replace shortcut, yet here it has to open the bar with finding alone.
    key(&editor->textView(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(bar(*editor).isVisible());
    EXPECT_FALSE(bar(*editor).isReplacing());
}

struct SearchCase
{
    // Also used as the suffix of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char *name;
    QString text;
    QString needle;
    // In the braces below the first flag respects case and the second asks for whole words.
    TextSearch::Options options;
    // Start offsets in UTF-16 units, in ascending order.
    std::vector<qsizetype> expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const SearchCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class TextSearchTest : public testing::TestWithParam<SearchCase>
{
};

TEST_P(TextSearchTest, findsTheStartsOfEveryMatch)
{
    const SearchCase &c = GetParam();
    EXPECT_EQ(TextSearch::findAll(c.text, c.needle, c.options), c.expected);
}

// Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, not at 1. For whole words,
// underscores and digits belong to a word and brackets do not, so in "a _a a1 (a) a" the matches
// at 3 and 5 are left out and 0, 9 and 12 remain. An empty needle finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchTest,
    testing::Values(SearchCase{"ignoringCase", QStringLiteral("Ab ab AB"), QStringLiteral("ab"), {}, {0, 3, 6}},
                    SearchCase{"withCase", QStringLiteral("Ab ab AB"), QStringLiteral("ab"), {true, false}, {3}},
                    SearchCase{"withoutOverlaps", QStringLiteral("aaaa"), QStringLiteral("aa"), {}, {0, 2}},
                    SearchCase{"wholeWords", QStringLiteral("a _a a1 (a) a"), QStringLiteral("a"), {false, true},
                               {0, 9, 12}},
                    SearchCase{"wholeWordsSkipPartsAndGoOn", QStringLiteral("aa a"), QStringLiteral("a"),
                               {false, true}, {3}},
                    SearchCase{"nonAsciiCase", QStringLiteral("Ärger ärger"), QStringLiteral("ÄR"), {}, {0, 6}},
                    SearchCase{"emptyNeedle", QStringLiteral("abc"), QString(), {}, {}},
                    SearchCase{"longerThanTheText", QStringLiteral("ab"), QStringLiteral("abc"), {}, {}}),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

} // namespace
