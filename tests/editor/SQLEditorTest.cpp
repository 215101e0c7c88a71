/*
 * Tests the SQL editor widget together with its coordinator and the tab content it shows. Typed
 * text flows from the view to the content and counts as a document change, while text set on the
 * content flows to the view and counts as none. Moving the caret sets the focused statement and
 * its mark, using the syntax tree when that is current and semicolons otherwise. Parsing,
 * colouring and schema loading finish later, so the tests wait for a current tree and drain events
 * before they look at the results.
 */
#include "support/EditorTestSupport.h"
#include "support/EditorWidgetTestSupport.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/NotificationCenter.h"
#include "editor/AutocompleteDataSource.h"
#include "editor/EditorView.h"
#include "editor/SyntaxAttributes.h"
#include "project/AppColor.h"
#include "project/AppNotifications.h"
#include "project/AppSettings.h"
#include "project/Debouncer.h"
#include "project/EditorStyle.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace editor_widget_test;

namespace {

class SQLEditorTest : public EditorWidgetTest
{
protected:
    // Several tests read the colours of a new editor.
    SQLEditorTest() { EXPECT_TRUE(waitForHighlightQuery()); }

    // Puts the caret at `position`; with an `anchor` of 0 or more the text between the two is
    // selected. Position 4 with anchor 0 selects units 0 to 3 and leaves the caret at 4. A
    // negative anchor means no selection.
    static void placeCaret(EditorTextView &view, int position, int anchor = -1)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    }
};

TEST_F(SQLEditorTest, aNewEditorShowsTheTabsTextWithoutLineNumbersOrWrapping)
{
    const auto content = tab(QStringLiteral("SELECT 1;\nSELECT 2;"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    EXPECT_EQ(view.toPlainText(), content->sql());
    EXPECT_EQ(view.objectName(), QStringLiteral("sql-editor"));
    EXPECT_EQ(editor->editorView().objectName(), QStringLiteral("sql-editor-scroll-view"));
    // Long lines therefore run on to the right, and one line of text is one step of the vertical
    // scroll bar, which later tests count on.
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    // No ruler beside the text: the viewport fills the view.
    EXPECT_EQ(view.viewport()->geometry(), view.contentsRect().adjusted(0, 0, -view.verticalScrollBar()->width(), 0));
    EXPECT_EQ(view.font(), EditorStyle::font());
    EXPECT_FALSE(view.isReadOnly());
    // Showing the text is no edit: nothing to undo, nothing counted.
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_FALSE(view.document()->isModified());
    EXPECT_EQ(changesDone, 0);
}

TEST_F(SQLEditorTest, typingUpdatesTheTabAndMarksTheDocumentChanged)
{
    const auto content = tab(QStringLiteral("SELECT 1;"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    // Position 8 lies between the 1 and the semicolon, so the typed 0 makes the number 10.
    placeCaret(view, 8);
    // Created after the editor has opened, so signals from loading are not counted.
    QSignalSpy sqlChanges(content.get(), &SQLEditorContent::sqlChanged);

    QTest::keyClicks(&view, QStringLiteral("0"));
    EXPECT_EQ(content->sql(), QStringLiteral("SELECT 10;"));
    // One keystroke, one signal: a second one would mean that the text went round between view and
    // content.
    EXPECT_EQ(sqlChanges.size(), 1);
    EXPECT_EQ(changesDone, 1);
    EXPECT_EQ(content->selectedRanges(), (QList<TextRange>{{9, 0}}));
    // The view kept its text, its caret and its undo history.
    EXPECT_FALSE(editor->contentDiffers());
    // Loading the text anew would have put the caret back to the start and emptied the undo
    // history. Caret 9 and an available undo show that the content's signal did not cause that.
    EXPECT_EQ(view.textCursor().position(), 9);
    EXPECT_TRUE(view.document()->isUndoAvailable());

    // Typed characters start the completion delay; the arrow keys do not.
    EXPECT_NE(editor->coordinator().autocompleteDebouncer().timer(), nullptr);
    drainEvents();
    // The interval is in seconds; 100 ms are added so that the delay has surely run out.
    QTest::qWait(int(SQLEditorCoordinator::autocompleteInterval * 1000) + 100);
    // Has to hold before the arrow key is pressed, or a timer left over from typing would be
    // mistaken for one that the key has started.
    ASSERT_EQ(editor->coordinator().autocompleteDebouncer().timer(), nullptr);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(editor->coordinator().autocompleteDebouncer().timer(), nullptr);
    EXPECT_EQ(changesDone, 1);
}

TEST_F(SQLEditorTest, aChangeFromElsewhereIsShownAndCountsNothing)
{
    const auto content = tab(QStringLiteral("SELECT 1;"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    QSignalSpy sqlChanges(content.get(), &SQLEditorContent::sqlChanged);

    // The same length as before, then another length.
    for (const QString &text : {QStringLiteral("SELECT 2;"), QStringLiteral("SELECT 345;")}) {
        SCOPED_TRACE(text.toStdString());
        // The view is expected to follow at once: the checks below run without a turn of the event
        // loop.
        content->setSql(text);
        EXPECT_EQ(view.toPlainText(), text);
        EXPECT_EQ(editor->coordinator().text(), text);
        EXPECT_FALSE(editor->contentDiffers());
    }
    drainEvents();
    // Only the two changes made here: the editor wrote nothing back.
    EXPECT_EQ(sqlChanges.size(), 2);
    EXPECT_EQ(content->sql(), QStringLiteral("SELECT 345;"));
    EXPECT_EQ(changesDone, 0);

    // The next keystroke builds on the text shown.
    placeCaret(view, 10);
    // The caret at 10 is just before the semicolon of "SELECT 345;". The result also shows that
    // the content did not fall back to an older text.
    QTest::keyClicks(&view, QStringLiteral("6"));
    EXPECT_EQ(content->sql(), QStringLiteral("SELECT 3456;"));
}

TEST_F(SQLEditorTest, theFocusedStatementFollowsTheCaretAndTheSelection)
{
    const auto content = tab(QStringLiteral("SELECT 1;\nSELECT 2;"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    SQLEditorCoordinator &coordinator = editor->coordinator();
    // The expected ranges come from statement nodes. Without a current tree the semicolon rule
    // would apply and give other ranges.
    ASSERT_TRUE(coordinator.syntaxTree().isCurrent());
    QSignalSpy focused(editor.get(), &SQLEditor::focusedStatementChanged);

    // A caret in the second statement: its statement node.
    placeCaret(view, 14);
    EXPECT_EQ(editor->focusedStatement(), QStringLiteral("SELECT 2"));
    // The statement starts at 10, after the line break, and its 8 units end before the semicolon.
    EXPECT_EQ(coordinator.focusRange(), (TextRange{10, 8}));
    ASSERT_EQ(focused.size(), 1);
    EXPECT_EQ(focused.first().first().toString(), QStringLiteral("SELECT 2"));

    // The mark: one extra selection in the statement-focus colour.
    const QList<QTextEdit::ExtraSelection> marks = view.extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first().cursor.selectionStart(), 10);
    EXPECT_EQ(marks.first().cursor.selectionEnd(), 18);
    EXPECT_EQ(marks.first().format.background().color(), EditorStyle::statementFocusColor());
    // Compared with a tolerance because a colour stores its alpha as a rounded integer, not as
    // exactly 0.25.
    EXPECT_NEAR(marks.first().format.background().color().alphaF(), 0.25, 0.01);

    // A selection is the focused statement itself.
    placeCaret(view, 4, 0);
    EXPECT_EQ(editor->focusedStatement(), QStringLiteral("SELE"));
    // The selection counts as it is, even though it cuts the statement short.
    EXPECT_EQ(coordinator.focusRange(), (TextRange{0, 4}));
    ASSERT_EQ(view.extraSelections().size(), 1);

    // Clearing the selection focuses the statement around the caret again.
    placeCaret(view, 3);
    EXPECT_EQ(editor->focusedStatement(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(view.extraSelections().size(), 1);
}

TEST_F(SQLEditorTest, withoutATreeTheSemicolonsTellTheStatement)
{
    const auto content = tab(QStringLiteral("SELECT 1;\nSELECT 2;"));
    SQLEditorConfiguration configuration;
    configuration.editorContent = content;
    // Built by hand and not with the fixture's helper, so that no event is processed between
    // construction and the check of the tree.
    SQLEditor editor(std::move(configuration));
    // The first parse has not come back yet: the event loop has not turned.
    ASSERT_FALSE(editor.coordinator().syntaxTree().isCurrent());
    placeCaret(editor.textView(), 14);
    EXPECT_EQ(editor.focusedStatement(), QStringLiteral("\nSELECT 2"));
    // The first semicolon is at 8 and the second at 18. The statement is what lies between them,
    // so it starts at 9 with the line break and has 9 units.
    EXPECT_EQ(editor.coordinator().focusRange(), (TextRange{9, 9}));
    // Once the tree is there, the statement node counts.
    ASSERT_TRUE(waitFor([&] { return editor.coordinator().syntaxTree().isCurrent(); }));
    // The caret has not moved since. The arrival of the tree alone has to bring the focus up to
    // date and drop the line break.
    EXPECT_EQ(editor.focusedStatement(), QStringLiteral("SELECT 2"));
}

TEST_F(SQLEditorTest, anEmptyTextFocusesNothing)
{
    const auto editor = openEditor(tab(QString()));
    placeCaret(editor->textView(), 0);
    // The caret was at 0 already, so placing it there may raise no signal. The handler is called
    // directly to make sure that it runs on an empty text.
    editor->coordinator().textViewDidChangeSelection();
    EXPECT_EQ(editor->focusedStatement(), QString());
    // No focus is a missing range, not a range of length 0.
    EXPECT_EQ(editor->coordinator().focusRange(), std::nullopt);
    EXPECT_TRUE(editor->textView().extraSelections().isEmpty());
}

TEST_F(SQLEditorTest, oneMarkOnlyWhereverTheStatementsLie)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("SELECT %1;\n").arg(i);
    const auto editor = openEditor(tab(text));
    EditorTextView &view = editor->textView();
    placeCaret(view, 3);
    ASSERT_EQ(view.extraSelections().size(), 1);
    // Far down, out of the first screen, then back.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // The text ends in "299;" and a line break, so four units before the end is inside the last
    // number.
    placeCaret(view, int(text.size()) - 4);
    ASSERT_EQ(view.extraSelections().size(), 1);
    // The mark ends before the semicolon, which with the line break makes up the last two units.
    EXPECT_EQ(view.extraSelections().first().cursor.selectionEnd(), int(text.size()) - 2);
    view.verticalScrollBar()->setValue(0);
    drainEvents();
    const QList<QTextEdit::ExtraSelection> marks = view.extraSelections();
    ASSERT_EQ(marks.size(), 1);
    // Scrolling back to the top does not move the caret, so the mark stays with the last
    // statement, which starts at 3478.
    EXPECT_GT(marks.first().cursor.selectionStart(), 1000);
}

TEST_F(SQLEditorTest, theStoredSelectionIsRestoredWithinTheText)
{
    struct Case
    {
        const char *name;
        QList<TextRange> stored;
        // The one range expected in the view after the stored ones have been checked against the
        // text.
        TextRange shown;
    };
    const QString text = QStringLiteral("SELECT 1;\nSELECT 2;"); // 19 units
    // A start of up to 19 is valid, as the caret may stand at the very end; 20 is not. Ranges that
    // start too far are dropped and the rest are cut to the text: {15, 100} becomes {15, 4}. In
    // the last case 2 plus the largest 64-bit number would wrap round to 1, so the length has to
    // be limited without that sum: 19 - 2 = 17. If nothing is left, the caret goes to the start.
    const Case cases[] = {
        {"inside", {{14, 2}}, {14, 2}},
        {"reachingBeyondTheEnd", {{15, 100}}, {15, 4}},
        {"startingBeyondTheEndIsDropped", {{100, 1}, {3, 1}}, {3, 1}},
        {"atTheEnd", {{19, 0}}, {19, 0}},
        {"nothingValidLeavesTheStart", {{20, 0}}, {0, 0}},
        {"hugeNumbers", {{~quint64(0), ~quint64(0)}, {2, ~quint64(0)}}, {2, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = tab(text, c.stored);
        const auto editor = openEditor(content);
        EXPECT_EQ(editor->textView().selectedRanges(), (QList<TextRange>{c.shown}));
        // Focus can be demanded only if the window is active, and not every test platform
        // activates it.
        EXPECT_TRUE(editor->textView().hasFocus() || !editor->textView().window()->isActiveWindow());
        EXPECT_EQ(changesDone, 0);
    }
}

TEST_F(SQLEditorTest, restoringScrollsTheCaretsLineToTheTopUnlessTheSettingSaysNo)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("SELECT %1;\n").arg(i);
    const int line150 = int(text.indexOf(QStringLiteral("SELECT 150;")));
    {
        const auto editor = openEditor(tab(text, {{quint64(line150), 0}}));
        EXPECT_EQ(editor->textView().verticalScrollBar()->value(), 150);
    }
    AppSettings::setValue(AppSettings::Key::featureFlagDontScrollEditorCursorLocationIntoView, true);
    {
        const auto editor = openEditor(tab(text, {{quint64(line150), 0}}));
        // The setting affects scrolling alone: the caret is still restored, although its line is
        // out of sight.
        EXPECT_EQ(editor->textView().selectedRanges(), (QList<TextRange>{{quint64(line150), 0}}));
        EXPECT_EQ(editor->textView().verticalScrollBar()->value(), 0);
    }
    // The setting is shared by the whole program, so it must not stay true for the tests that run
    // later.
    AppSettings::setValue(AppSettings::Key::featureFlagDontScrollEditorCursorLocationIntoView, QVariant());
}

TEST_F(SQLEditorTest, onlyTheEditorsOwnEditsAndUndosCountAndAnUndoIsAChange)
{
    const auto content = tab(QStringLiteral("SELECT 1;"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    placeCaret(view, 9);
    QTest::keyClicks(&view, QStringLiteral(" "));
    ASSERT_EQ(changesDone, 1);

    // Undoing in the editor changes the text again: one more change done.
    view.undo();
    EXPECT_EQ(content->sql(), QStringLiteral("SELECT 1;"));
    // The count goes up on an undo and not down again, although the text is back to what it was.
    EXPECT_EQ(changesDone, 2);

    // Undoing elsewhere is none of the editor's business.
    QLineEdit field;
    // A line edit has an undo history of its own. It is used to show that neither its typing nor
    // its undo reaches the editor's count.
    field.show();
    QTest::keyClicks(&field, QStringLiteral("abc"));
    field.undo();
    EXPECT_EQ(field.text(), QString());
    drainEvents();
    EXPECT_EQ(changesDone, 2);
}

TEST_F(SQLEditorTest, aReadOnlyEditorCannotBeEdited)
{
    const auto content = tab(QStringLiteral("CREATE TABLE t(a);"));
    const auto editor = openEditor(content, true);
    EditorTextView &view = editor->textView();
    EXPECT_TRUE(view.isReadOnly());
    placeCaret(view, 3);
    QTest::keyClicks(&view, QStringLiteral("xyz"));
    // Backspace is tried as well as letters, since deleting would also change the text.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("CREATE TABLE t(a);"));
    EXPECT_EQ(content->sql(), QStringLiteral("CREATE TABLE t(a);"));
    EXPECT_EQ(changesDone, 0);
    // It can be selected all the same.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    // The caret was at 3, so Shift+Right selects the unit at 3, the A of CREATE.
    EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("A"));
}

TEST_F(SQLEditorTest, editorTabHasChangedClosesAnOpenCompletionList)
{
    const auto editor = openEditor(tab(QStringLiteral("SELECT 1;")));
    RecordingPopup popup;
    editor->coordinator().setCompletionPopup(&popup);
    NotificationCenter::instance().post(AppNotifications::editorTabHasChanged);
    // The popup is not visible yet, so the notification must not call its close function.
    EXPECT_EQ(popup.closed, 0);
    popup.visible = true;
    NotificationCenter::instance().post(AppNotifications::editorTabHasChanged);
    EXPECT_EQ(popup.closed, 1);
    EXPECT_FALSE(popup.visible);
    // The popup is declared after the editor and so is destroyed first. The coordinator must not
    // be left with a pointer to it.
    editor->coordinator().setCompletionPopup(nullptr);
}

TEST_F(SQLEditorTest, theTextIsColouredWithoutEditingIt)
{
    const auto content = tab(QStringLiteral("SELECT name FROM t; -- note\n"));
    const auto editor = openEditor(content);
    EditorTextView &view = editor->textView();
    const QTextBlock first = view.document()->firstBlock();
    // The colours lie on the layout of the line and not in the document's own formats, which is
    // why they create no undo step.
    const QList<QTextLayout::FormatRange> formats = first.layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    // "SELECT" is a keyword in the brand colour.
    EXPECT_EQ(formats.first().start, 0);
    EXPECT_EQ(formats.first().length, 6);
    EXPECT_EQ(formats.first().format.foreground().color(), AppColor::brand());
    // Colouring is no edit.
    EXPECT_FALSE(view.document()->isModified());
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_EQ(changesDone, 0);
    EXPECT_EQ(content->sql(), QStringLiteral("SELECT name FROM t; -- note\n"));

    // Typing colours the line again, once the new tree is there.
    QTextCursor cursor(view.document());
    cursor.setPosition(0);
    view.setTextCursor(cursor);
    QTest::keyClicks(&view, QStringLiteral("  "));
    // The keystrokes have made the tree outdated. Colours read before the new one arrives would be
    // the old ones moved along, not fresh ones.
    ASSERT_TRUE(waitFor([&] { return editor->coordinator().syntaxTree().isCurrent(); }));
    drainEvents();
    const QList<QTextLayout::FormatRange> shifted = view.document()->firstBlock().layout()->formats();
    ASSERT_FALSE(shifted.isEmpty());
    // The two typed spaces move the keyword from 0 to 2; its length stays 6.
    EXPECT_EQ(shifted.first().start, 2);
    EXPECT_EQ(shifted.first().length, 6);
}

TEST_F(SQLEditorTest, typingInALineMovesItsColoursUntilTheTreeColoursItAgain)
{
    const auto editor = openEditor(tab(QStringLiteral("SELECT a FROM t;")));
    EditorTextView &view = editor->textView();
    // Gives the start and length of the first coloured run, or -1 for both if the line has none,
    // which no real run can equal.
    const auto firstRun = [&] {
        const QList<QTextLayout::FormatRange> formats = view.document()->firstBlock().layout()->formats();
        return formats.isEmpty() ? std::pair(-1, -1) : std::pair(formats.first().start, formats.first().length);
    };
    const auto lastRun = [&] {
        const QList<QTextLayout::FormatRange> formats = view.document()->firstBlock().layout()->formats();
        return formats.isEmpty() ? std::pair(-1, -1) : std::pair(formats.last().start, formats.last().length);
    };
    ASSERT_EQ(firstRun(), std::pair(0, 6));
    const std::pair<int, int> semicolon = lastRun();
    // The semicolon is the last unit of the 16, so its run serves to show how text behind an edit
    // moves.
    ASSERT_EQ(semicolon.first, 15);

    // Inside the keyword: its run grows, and what follows moves on.
    placeCaret(view, 3);
    QTest::keyClicks(&view, QStringLiteral("x"));
    // Proves that the runs checked next were moved by the edit itself and not computed from a new
    // parse.
    EXPECT_FALSE(editor->coordinator().syntaxTree().isCurrent());
    // The x at 3 falls inside the run from 0 to 6, which grows to 7. The semicolon's run lies
    // behind it and moves from 15 to 16 with its length kept.
    EXPECT_EQ(firstRun(), std::pair(0, 7));
    EXPECT_EQ(lastRun(), std::pair(16, 1));
    // Deleting takes the character out of its run.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(firstRun(), std::pair(0, 6));
    EXPECT_EQ(lastRun(), std::pair(15, 1));
    ASSERT_TRUE(waitFor([&] { return editor->coordinator().syntaxTree().isCurrent(); }));
    drainEvents();
    EXPECT_EQ(firstRun(), std::pair(0, 6));
    // After the new parse the runs are the same as at the start, so moving them has left nothing
    // behind.
    EXPECT_EQ(lastRun(), semicolon);
}

TEST_F(SQLEditorTest, namesOfTheDatabasesTablesAreLinksThatFollowTheSchema)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shop.sqlite"));
    editor_test::execute(path, "CREATE TABLE t(a);");
    const auto service = editor_test::openService(path);
    const auto metadata = service->metadata();
    const auto source = std::make_shared<AutocompleteDataSource>(metadata);
    // The table names have to be loaded before the editor is made, or t would be unknown when the
    // text is first coloured.
    ASSERT_TRUE(waitFor([&] { return !source->isLoading(); }));

    SQLEditorConfiguration configuration;
    configuration.editorContent = tab(QStringLiteral("SELECT * FROM t;\nSELECT * FROM u;"));
    // Tells the editor which database is its own; the schema notifications below are matched
    // against this id.
    configuration.databaseId = metadata->id();
    configuration.autocompleteDS = source;
    SQLEditor editor(std::move(configuration));
    editor.resize(600, 400);
    editor.show();
    ASSERT_TRUE(waitFor([&] { return editor.coordinator().syntaxTree().isCurrent(); }));
    drainEvents();
    // The format of the name at `column` of `line`.
    const auto nameFormat = [&](int line, int column) {
        for (const QTextLayout::FormatRange &range :
             editor.textView().document()->findBlockByNumber(line).layout()->formats()) {
            if (range.start == column)
                return range.format;
        }
        return QTextCharFormat();
    };
    EXPECT_EQ(nameFormat(0, 14).anchorHref(), QLatin1String(SyntaxAttributes::openTableLink));
    EXPECT_EQ(nameFormat(0, 14).toolTip(), QLatin1String(SyntaxAttributes::openTableToolTip));
    EXPECT_FALSE(nameFormat(1, 14).isAnchor());
    // The dotted line shows that u was coloured as an unknown name. Not being an anchor could also
    // mean that it had no colours yet.
    EXPECT_EQ(nameFormat(1, 14).underlineStyle(), QTextCharFormat::DotLine);

    // Another database's schema is none of the editor's business; its own
    // makes the new table a link.
    editor_test::execute(path, "CREATE TABLE u(b);");
    // A newly created id stands for some other database. The second notification carries no id at
    // all, and neither may refresh the names.
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(DatabaseID::create())}});
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged);
    drainEvents();
    // Table u exists in the file by now, so a refresh would have made it a link.
    EXPECT_FALSE(nameFormat(1, 14).isAnchor());
    NotificationCenter::instance().post(AppNotifications::schemaMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(metadata->id())}});
    // The new schema is loaded after the notification, so the link may take some turns of the
    // event loop to appear.
    ASSERT_TRUE(waitFor([&] { return nameFormat(1, 14).isAnchor(); }));
    EXPECT_EQ(changesDone, 0);
}

} // namespace
