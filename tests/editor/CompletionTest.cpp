/*
 * Plays whole completion sessions in a shown editor over a real database: keys, clicks and focus
 * changes go to the widgets, and the results are read from the text, the popup and the
 * coordinator. The list opens in two ways. Ctrl+Space and Escape ask at once, so tests look right
 * after the key, while typing asks through a debouncer after a pause, so tests wait. Where nothing
 * may open, a test waits until no request is pending and then drains the events, since a list that
 * is only late would look like one that never came.
 */
#include "support/DatabaseEditorFixture.h"

#include "editor/AutocompleteListModel.h"
#include "editor/AutocompleteSymbol.h"
#include "editor/AutocompleteWindow.h"
#include "editor/AutocompleteWindowController.h"
#include "project/Debouncer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QTableView>

#include <optional>

using namespace editor_widget_test;

namespace {

class CompletionTest : public DatabaseEditorTest
{
protected:
    // b_table is created first so that a list sorted by name can be told from one in order of
    // creation.
    CompletionTest() { openDatabase("CREATE TABLE b_table(x); CREATE TABLE a_table(y); CREATE VIEW v AS SELECT 1;"); }

    static AutocompleteWindowController &popupOf(SQLEditor &editor)
    {
        // Casting to a reference makes a popup of another type throw std::bad_cast instead of
        // giving a null pointer.
        return dynamic_cast<AutocompleteWindowController &>(*editor.coordinator().completionPopup());
    }

    static QStringList shownTexts(const AutocompleteWindowController &popup)
    {
        QStringList texts;
        // Takes the suggestion and not the replacement string, so table names come back without
        // their quotes.
        for (const Autocomplete::Item &item : popup.items())
            texts.append(item.suggestion);
        return texts;
    }

    // A shown editor of `sql` whose list of tables Ctrl+Space has opened.
    std::unique_ptr<SQLEditor> openWithTableList(const QString &sql)
    {
        auto editor = openDatabaseEditor(sql);
        // Ctrl+Space does not wait for the typing pause, so callers can check the list as soon as
        // this returns.
        QTest::keyClick(&editor->textView(), Qt::Key_Space, Qt::ControlModifier);
        return editor;
    }

    static QString bottomText(const AutocompleteWindowController &popup)
    {
        return popup.window().bottomView().text();
    }
};

TEST_F(CompletionTest, ctrlSpaceWithoutAWordOffersTablesThenViewsAndInsertsTheQuotedName)
{
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM "));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);

    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(shownTexts(popup), (QStringList{"a_table", "b_table", "v"}));
    const AutocompleteListModel &model = popup.window().model();
    // The two tables fill rows 0 and 1, and the view follows in row 2.
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto type = popup.items().at(row).type;
        EXPECT_EQ(type, row < 2 ? Autocomplete::ItemType::table : Autocomplete::ItemType::view);
        EXPECT_EQ(Autocomplete::symbolName(type), row < 2 ? QStringLiteral("tablecells") : QStringLiteral("eye"));
        EXPECT_FALSE(model.index(row, AutocompleteListModel::typeColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    // The list sits below the caret's line, beside it.
    const QRect caret = view.cursorRect();
    // The list starts 16 pixels left of the caret and 4 below its line. QRect::bottom() is the
    // last row inside the rectangle, hence the + 1.
    EXPECT_EQ(popup.window().pos(), view.viewport()->mapToGlobal(QPoint(caret.left() - 16, caret.bottom() + 1 + 4)));
    // The keyboard stays with the editor.
    EXPECT_EQ(QApplication::focusWidget(), &view);
    // The popup is a window of its own, so both the focus widget and the active window have to be
    // checked.
    EXPECT_EQ(QApplication::activeWindow(), editor.get());

    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM \"a_table\""));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.items().isEmpty());
    // The caret ends behind the inserted name, and the typing below continues from there.
    EXPECT_EQ(view.textCursor().position(), view.toPlainText().size());

    // With a word, the tables and views it begins, in any case.
    QTest::keyClicks(&view, QStringLiteral(", B"));
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(shownTexts(popup), (QStringList{"b_table"}));
    // The Enter key of the keypad accepts an item just as Return does.
    QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM \"a_table\", \"b_table\""));
    // The insertion reaches the stored SQL too, not only the document on screen.
    EXPECT_EQ(editor->coordinator().configuration().editorContent->sql(), view.toPlainText());
}

TEST_F(CompletionTest, typingOpensTheListAfterThePauseAndItsKeysLeaveTheFocusInTheEditor)
{
    const auto editor = openDatabaseEditor(QString());
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);

    QTest::keyClicks(&view, QStringLiteral("sel"));
    // Typing only starts the debouncer's timer. The list must not appear before the pause is over.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_NE(editor->coordinator().autocompleteDebouncer().timer(), nullptr);
    ASSERT_TRUE(waitFor([&] { return popup.isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), &view);
    EXPECT_EQ(QApplication::activeWindow(), editor.get());
    ASSERT_GE(popup.items().size(), 1);
    EXPECT_EQ(popup.items().first().suggestion, QStringLiteral("SELECT"));
    EXPECT_EQ(popup.selectedRow(), 0);
    EXPECT_EQ(bottomText(popup), QStringLiteral("SELECT"));

    // Typing goes on into the editor and refreshes the open list at once;
    // a word given up closes it.
    QTest::keyClicks(&view, QStringLiteral("e"));
    // No wait here: while the list is open, a key refreshes it without going through the pause.
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.items().first().fragment, QStringLiteral("sele"));
    // The blank after "select" ends the word and gives up the list, so the "a" typed below has to
    // wait for the pause again.
    QTest::keyClicks(&view, QStringLiteral("ct * from "));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("select * from "));
    QTest::keyClicks(&view, QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return popup.isVisible(); }));
    const QStringList forA = shownTexts(popup);
    // The steps below read entries 0, 1 and 2, so a shorter list must stop the test here.
    ASSERT_GE(forA.size(), 3);
    // Right after FROM a table comes first.
    EXPECT_EQ(forA.first(), QStringLiteral("a_table"));
    EXPECT_EQ(forA.at(1), QStringLiteral("ABORT"));
    // The arrows move the selection, and the strip follows; the caret stays.
    const int caret = view.textCursor().position();
    // Two steps down lead from row 0 to row 2, and one step up leads back to row 1.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(popup.selectedRow(), 2);
    EXPECT_EQ(bottomText(popup), forA.at(2));
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(popup.selectedRow(), 1);
    EXPECT_EQ(bottomText(popup), forA.at(1));
    EXPECT_EQ(view.textCursor().position(), caret);

    // Tab inserts the selected item in place of the word.
    QTest::keyClick(&view, Qt::Key_Tab);
    // Entry 1 is the keyword ABORT, which goes in without quotes and replaces the typed "a".
    EXPECT_EQ(view.toPlainText(), QStringLiteral("select * from ") + forA.at(1));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &view);
}

TEST_F(CompletionTest, escapeAndDeactivationCloseTheListWithoutInserting)
{
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * fr"));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);

    // Escape asks for the word's suggestions when the list is closed, and
    // closes an open list.
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(popup.isVisible());
    // The word before the caret is "fr", matched without regard to case.
    EXPECT_EQ(shownTexts(popup).first(), QStringLiteral("FROM"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.items().isEmpty());
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * fr"));

    // Opened once more, to try the second way of closing it.
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(popup.isVisible());
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop, so the list may be checked only once the other
    // window is the active one.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * fr"));
}

TEST_F(CompletionTest, aDoubleClickInsertsAndASingleClickSelects)
{
    const auto editor = openWithTableList(QStringLiteral("SELECT * FROM "));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);
    ASSERT_TRUE(popup.isVisible());
    QTableView &table = popup.window().tableView();
    // Row 1 is b_table, so a click that did nothing would leave row 0 selected and be noticed.
    const QPoint second = table.visualRect(popup.window().model().index(1, AutocompleteListModel::labelColumn)).center();

    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(popup.selectedRow(), 1);
    EXPECT_EQ(bottomText(popup), QStringLiteral("b_table"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM "));
    // The focus must stay in the editor after a click as well, or the next keys would go to the
    // table.
    EXPECT_EQ(QApplication::focusWidget(), &view);

    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM \"b_table\""));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(CompletionTest, oneUndoTakesAnInsertionBack)
{
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM a_t"));
    EditorTextView &view = editor->textView();
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM \"a_table\""));
    // Remembered so that the undo can be seen to report a change of its own.
    const int changes = changesDone;
    EXPECT_GE(changes, 1);

    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM a_t"));
    EXPECT_EQ(editor->coordinator().configuration().editorContent->sql(), QStringLiteral("SELECT * FROM a_t"));
    // Nothing is left to undo, so removing "a_t" and inserting the quoted name form a single step,
    // and the text the editor opened with is not a step at all.
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_GT(changesDone, changes);
    // The restored name is coloured again once its tree is back.
    ASSERT_TRUE(waitFor([&] { return editor->coordinator().syntaxTree().isCurrent(); }));
    // A current tree alone is not enough: the colours may still be waiting in the event queue.
    drainEvents();
    // Position 15 lies inside "a_t", which covers 14 to 16 after the 14 characters of "SELECT *
    // FROM ". No table has that name, so it gets a dotted underline and no link.
    EXPECT_FALSE(formatAt(view, 15).isAnchor());
    EXPECT_EQ(formatAt(view, 15).underlineStyle(), QTextCharFormat::DotLine);
}

// One text with a caret position, counted in characters from the start, and the text expected
// after the first item is accepted.
struct ReplacementCase
{
    const char *name;
    QString text;
    int caret;
    std::optional<QString> result; // none: no word ends at the caret, and no list opens
};

void PrintTo(const ReplacementCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class WordReplacementTest : public CompletionTest, public testing::WithParamInterface<ReplacementCase>
{
};

TEST_P(WordReplacementTest, theWordAtTheCaretIsReplacedAndNothingBeforeIt)
{
    const ReplacementCase &c = GetParam();
    const auto editor = openDatabaseEditor(c.text, c.caret);
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);
    // The list is closed at this point, so Escape asks for suggestions.
    QTest::keyClick(&view, Qt::Key_Escape);
    if (!c.result) {
        // Escape answers at once, so a list that is not visible now is not just late.
        EXPECT_FALSE(popup.isVisible());
        return;
    }
    ASSERT_TRUE(popup.isVisible());
    // Return takes the first item. Were it not SELECT, the comparison below would fail for a
    // reason unrelated to the replacement.
    ASSERT_EQ(popup.items().first().suggestion, QStringLiteral("SELECT"));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.toPlainText(), *c.result);
}

// In "xxxx select" the word covers 5 to 10, so caret 11 is at its end, 7 follows "se" and 5 is at
// its start, where only the blank comes before it. In the two-line text the line break is
// character 4 and "sel" ends at 8, so " y" behind the caret has to survive.
INSTANTIATE_TEST_SUITE_P(
    Carets, WordReplacementTest,
    testing::Values(ReplacementCase{"atTheWordsEnd", QStringLiteral("xxxx select"), 11, QStringLiteral("xxxx SELECT")},
                    ReplacementCase{"onTheNextLine", QStringLiteral("xxxx\nsel y"), 8, QStringLiteral("xxxx\nSELECT y")},
                    // The items are for the word that ends at the caret, never
                    // for one after it.
                    ReplacementCase{"insideTheWord", QStringLiteral("xxxx select"), 7, std::nullopt},
                    ReplacementCase{"atTheWordsStart", QStringLiteral("xxxx select"), 5, std::nullopt}),
    [](const testing::TestParamInfo<ReplacementCase> &info) { return std::string(info.param.name); });

TEST_F(CompletionTest, aSelectionGetsNoItemsAndNoInsertion)
{
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM a"));
    EditorTextView &view = editor->textView();
    SQLEditorCoordinator &coordinator = editor->coordinator();
    ASSERT_FALSE(coordinator.completionItems(view, CompletionInvoked::shortcut).isEmpty());
    // Fetched while nothing is selected, because with a selection there would be no item to try
    // the insertion with.
    const Autocomplete::Item item = coordinator.completionItems(view, CompletionInvoked::shortcut).first();
    QTextCursor cursor(view.document());
    cursor.setPosition(0);
    // Moving with KeepAnchor selects characters 0 to 5, the word SELECT.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    EXPECT_TRUE(coordinator.completionItems(view, CompletionInvoked::shortcut).isEmpty());
    // The item itself is valid, so it is the selection that makes the coordinator ignore the call.
    coordinator.insertCompletion(view, item);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM a"));
    // The refused insertion must not leave even an empty step to undo.
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

// True once no request of the pause after typing is pending.
bool noPendingRequest(SQLEditor &editor)
{
    const QTimer *timer = editor.coordinator().autocompleteDebouncer().timer();
    // Without a timer nothing has been requested. An inactive timer says only that the pause is
    // over, so callers drain the events before they conclude that no list opens.
    return !timer || !timer->isActive();
}

TEST_F(CompletionTest, afterFromJoinIntoUpdateAndTableATableRanksFirst)
{
    // The lower-case "update" shows that the keyword before the caret counts in any case.
    for (const QString &keyword : {QStringLiteral("SELECT * FROM"), QStringLiteral("SELECT * FROM x JOIN"),
                                   QStringLiteral("INSERT INTO"), QStringLiteral("update"), QStringLiteral("DROP TABLE")}) {
        SCOPED_TRACE(keyword.toStdString());
        const auto editor = openDatabaseEditor(keyword + u' ');
        EditorTextView &view = editor->textView();
        AutocompleteWindowController &popup = popupOf(*editor);
        QTest::keyClicks(&view, QStringLiteral("a"));
        ASSERT_TRUE(waitFor([&] { return popup.isVisible(); }));
        EXPECT_EQ(popup.items().first().suggestion, QStringLiteral("a_table"));
        QTest::keyClick(&view, Qt::Key_Return);
        // Only the typed "a" is replaced. The keyword and the blank after it stay.
        EXPECT_EQ(view.toPlainText(), keyword + QStringLiteral(" \"a_table\""));
    }
    // Elsewhere the keywords come first.
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT "));
    QTest::keyClicks(&editor->textView(), QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return popupOf(*editor).isVisible(); }));
    EXPECT_EQ(popupOf(*editor).items().first().suggestion, QStringLiteral("ABORT"));
}

// A pause after a blank typed before a word asks for nothing: the word after
// the caret is not the one being typed.
TEST_F(CompletionTest, aPauseAfterABlankBeforeAWordOpensNothing)
{
    // The caret starts at 0, so the typed blank ends up directly before the "a" that was already
    // there.
    const auto editor = openDatabaseEditor(QStringLiteral("a FROM a_table;"), 0);
    EditorTextView &view = editor->textView();
    QTest::keyClicks(&view, QStringLiteral("SELECT x, "));
    ASSERT_TRUE(waitFor([&] { return noPendingRequest(*editor); }));
    drainEvents();
    EXPECT_FALSE(popupOf(*editor).isVisible());
    // With no list open Return is an ordinary key. The line break it inserts shows that nothing
    // has taken it.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT x, \na FROM a_table;"));
}

// Ctrl+Space while the pause after typing is pending: the list it opens is
// the one that stays.
TEST_F(CompletionTest, ctrlSpaceCancelsThePendingRequestOfThePause)
{
    // The first text ends in a word and the second in a blank, so the pending request is cancelled
    // both with and without a word to complete.
    for (const QString &typed : {QStringLiteral("SELECT * FROM a"), QStringLiteral("SELECT * FROM ")}) {
        SCOPED_TRACE(typed.toStdString());
        const auto editor = openDatabaseEditor(QString());
        EditorTextView &view = editor->textView();
        AutocompleteWindowController &popup = popupOf(*editor);
        QTest::keyClicks(&view, typed);
        // Without a pending request there would be nothing to cancel, and the rest would prove
        // nothing.
        ASSERT_FALSE(noPendingRequest(*editor));
        QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_TRUE(popup.isVisible());
        const QStringList tables = shownTexts(popup);
        EXPECT_TRUE(noPendingRequest(*editor));
        drainEvents();
        EXPECT_TRUE(popup.isVisible());
        // Had the pause's request survived, the list for "a" would now hold keywords such as ABORT
        // beside the tables.
        EXPECT_EQ(shownTexts(popup), tables);
        EXPECT_EQ(tables.first(), QStringLiteral("a_table"));
        QTest::keyClick(&view, Qt::Key_Return);
        EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT * FROM \"a_table\""));
    }
}

TEST_F(CompletionTest, theListClosesWhenTheEditorLosesTheFocusOrAClickMovesTheCaret)
{
    const auto editor = openWithTableList(QStringLiteral("SELECT * FROM "));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);
    ASSERT_TRUE(popup.isVisible());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointOf(view, 2));
    EXPECT_FALSE(popup.isVisible());
    // The click aims at character 2 and may land on either side of it, so the check allows a
    // little room. It still shows that the caret has left the end of the text.
    EXPECT_LE(view.textCursor().position(), 3);

    // Brings the caret back behind FROM, so that the list can be opened again.
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.isVisible());
    // A child of the editor, so the focus moves inside the same window and deactivation cannot be
    // what closes the list. The editor deletes it.
    auto *other = new QLineEdit(editor.get());
    other->show();
    other->setFocus();
    ASSERT_TRUE(waitFor([&] { return other->hasFocus(); }));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(CompletionTest, anUndoOrRedoNeverOpensTheList)
{
    // Opened with "se", so the typed "l" is the one step that undo and redo move across.
    const auto editor = openDatabaseEditor(QStringLiteral("se"));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);
    QTest::keyClicks(&view, QStringLiteral("l"));
    ASSERT_TRUE(waitFor([&] { return popup.isVisible(); }));
    // Closed by hand first, so that a list opened by undo or redo would be noticed.
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_FALSE(popup.isVisible());

    for (const QKeySequence &key : {QKeySequence(QKeySequence::Undo), QKeySequence(QKeySequence::Redo)}) {
        SCOPED_TRACE(key.toString().toStdString());
        const QString before = view.toPlainText();
        QTest::keySequence(&view, key);
        // Makes sure the key did something: undo leaves "se" and redo brings back "sel", both
        // words that would open a list if they were typed.
        ASSERT_NE(view.toPlainText(), before);
        ASSERT_TRUE(waitFor([&] { return noPendingRequest(*editor); }));
        drainEvents();
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST_F(CompletionTest, theListFollowsItsWindowAndGoesAboveTheCaretNearTheScreensBottom)
{
    const auto editor = openWithTableList(QStringLiteral("SELECT * FROM "));
    EditorTextView &view = editor->textView();
    AutocompleteWindowController &popup = popupOf(*editor);
    ASSERT_TRUE(popup.isVisible());
    // Computed anew at each call, because the caret's place on the screen changes with the window.
    const auto below = [&] {
        const QRect caret = view.cursorRect();
        return view.viewport()->mapToGlobal(QPoint(caret.left() - 16, caret.bottom() + 1 + 4));
    };
    ASSERT_EQ(popup.window().pos(), below());

    editor->move(editor->pos() + QPoint(40, 30));
    // The window's move is reported through events, so the list may catch up a little later.
    ASSERT_TRUE(waitFor([&] { return popup.window().pos() == below(); }));

    // With the caret's line near the bottom of the screen the whole list
    // stays on it, above the line.
    const QRect screen = editor->screen()->availableGeometry();
    const QRect caret = view.cursorRect();
    const QPoint caretOnScreen = view.viewport()->mapToGlobal(caret.topLeft());
    // Shifts the window so that the caret's line ends about 20 pixels above the screen's bottom.
    // With a bottom of 1079, a caret 16 high and its top at 300, the shift is 1079 - 20 - 16 - 300
    // = 743, which puts the top at 1043. That is past the 1019 the wait below asks for.
    editor->move(editor->pos() + QPoint(0, screen.bottom() - 20 - caret.height() - caretOnScreen.y()));
    ASSERT_TRUE(waitFor([&] { return view.viewport()->mapToGlobal(view.cursorRect().topLeft()).y() > screen.bottom() - 60; }));
    // Escape closes the list that is still open, so Ctrl+Space has to choose a place for it
    // afresh.
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(popup.isVisible());
    const QRect list = popup.window().frameGeometry();
    EXPECT_LE(list.bottom(), screen.bottom());
    // The list ends no lower than the top of the caret's line, so it does not cover the text being
    // typed.
    EXPECT_LE(list.bottom(), view.viewport()->mapToGlobal(view.cursorRect().topLeft()).y());
}

} // namespace
