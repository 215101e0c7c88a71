/*
 * Drives an editor text view by keys, clipboard, drops and direct calls, then reads back its text,
 * caret, selection, announcements and drawing. The fixture shows a small view wired to a fake
 * delegate, whose request list and popup are what the completion tests judge by. Tests usually
 * place a known text and caret first and then act. Paste tests subscribe to the notification
 * centre before pasting, so that a refusal is counted. The last two tests compare the view's
 * pixels with a plain Qt editor's and look into the line layouts.
 */
#include "support/EditorWidgetTestSupport.h"

#include "database_service/NotificationCenter.h"
#include "editor/EditorTextViewDelegate.h"
#include "project/AppNotifications.h"
#include "project/EditorStyle.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using namespace editor_widget_test;

namespace {

// A delegate that offers one item and records how it was asked.
class FakeDelegate : public EditorTextViewDelegate
{
public:
    CompletionPopup *completionPopup() override { return &popup; }
    QList<Autocomplete::Item> completionItems(EditorTextView &, CompletionInvoked invoked) override
    {
        // Recorded before the offer is looked at, so a request answered with an empty list counts
        // too.
        requests.append(invoked);
        if (!offer)
            return {};
        Autocomplete::Item item;
        item.suggestion = QStringLiteral("SELECT");
        return {item};
    }
    void insertCompletion(EditorTextView &, const Autocomplete::Item &) override {}
    void clickedOnLink(EditorTextView &, const QString &, TextRange) override {}

    RecordingPopup popup;
    QList<CompletionInvoked> requests;
    bool offer = true;
};

class EditorTextViewTest : public EditorWidgetTest
{
protected:
    EditorTextViewTest()
    {
        view.resize(400, 300);
        view.setDelegate(&delegate);
        view.show();
    }

    // Replacing the text resets the undo history and moves the caret to the start, so the caret is
    // placed afterwards. The position must lie within the text; a line feed counts as one
    // position.
    void setText(const QString &text, int caret)
    {
        view.setPlainText(text);
        QTextCursor cursor(view.document());
        cursor.setPosition(caret);
        view.setTextCursor(cursor);
    }

    struct Announcement
    {
        int count = 0;
        QVariant characterCount;
        // Kept as a bare address, enough to compare with the view's own.
        const void *sender = nullptr;
    };

    // Pastes `text` from the clipboard, answering what was announced.
    Announcement pasteRecording(const QString &text, bool throughTheMenu = false)
    {
        QGuiApplication::clipboard()->setText(text);
        Announcement announced;
        // A null sender hears the announcement from whichever object posts it, which lets the test
        // check who that was. The callback writes into the local result, so the observer is
        // declared after it and is destroyed first. An announcement counts if it arrives while the
        // key or menu action is being handled.
        const NotificationObserver observer = NotificationCenter::instance().observe(
            AppNotifications::editorContentTooLargeOnPaste, nullptr, [&](const Notification &notification) {
                ++announced.count;
                announced.characterCount = notification.userInfo.value(AppNotifications::characterCountKey);
                announced.sender = notification.object;
            });
        if (throughTheMenu) {
            std::unique_ptr<QMenu> menu(view.createContextMenu(QPoint(5, 5)));
            for (QAction *action : menu->actions()) {
                // Found by object name, since the visible text depends on the language.
                if (action->objectName() == QLatin1String("edit-paste"))
                    action->trigger();
            }
        } else {
            QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        }
        return announced;
    }

    // Declared before the view, and so destroyed after it: the view's delegate outlives the view.
    FakeDelegate delegate;
    EditorTextView view;
};

TEST_F(EditorTextViewTest, linesDoNotWrapAndTheFontIsTheEditors)
{
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view.font(), EditorStyle::font());
    EXPECT_EQ(view.document()->defaultFont(), EditorStyle::font());
    setText(QString(2000, u'x'), 0);
    drainEvents();
    // One line, wider than the view: it scrolls sideways.
    EXPECT_EQ(view.document()->blockCount(), 1);
    // Blocks are split by line feeds, layout lines by wrapping. One block with one layout line
    // shows that the 2000 characters were not wrapped.
    EXPECT_EQ(view.document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(EditorTextViewTest, theContextMenuHasNoSubmenus)
{
    setText(QStringLiteral("SELECT 1;"), 0);
    std::unique_ptr<QMenu> menu(view.createContextMenu(QPoint(5, 5)));
    ASSERT_FALSE(menu->actions().isEmpty());
    bool paste = false;
    for (const QAction *action : menu->actions()) {
        EXPECT_EQ(action->menu(), nullptr) << action->text().toStdString();
        paste = paste || action->objectName() == QLatin1String("edit-paste");
    }
    EXPECT_TRUE(paste);
}

TEST_F(EditorTextViewTest, aPasteOfAtMostTheLimitIsAcceptedAndOneByteMoreIsRefused)
{
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "key");
        // Starts each way of pasting from the same text and an empty undo history.
        setText(QStringLiteral("ab"), 1);

        // Each x takes one byte in UTF-8, so the string's length is also its size in bytes.
        const QString fits(int(EditorTextView::pasteLimitBytes), u'x');
        Announcement announced = pasteRecording(fits, menu);
        EXPECT_EQ(announced.count, 0);
        // Qt counts a final paragraph separator as a character, hence the minus one. The 2 stands
        // for the "ab" around the caret.
        EXPECT_EQ(view.document()->characterCount() - 1, 2 + fits.size());

        // One undo must take back the whole paste, or the refused paste below would start from
        // another text.
        view.undo();
        ASSERT_EQ(view.toPlainText(), QStringLiteral("ab"));
        // Compared before and after, so that a refused paste is known to leave no undo step
        // behind.
        const bool couldUndo = view.document()->isUndoAvailable();
        announced = pasteRecording(QString(int(EditorTextView::pasteLimitBytes) + 1, u'x'), menu);
        EXPECT_EQ(announced.count, 1);
        EXPECT_EQ(announced.characterCount.toLongLong(), EditorTextView::pasteLimitBytes + 1);
        // The view names itself: only its own workbench answers.
        EXPECT_EQ(announced.sender, &view);
        EXPECT_EQ(view.toPlainText(), QStringLiteral("ab"));
        EXPECT_EQ(view.document()->isUndoAvailable(), couldUndo);
    }
}

// A drop from elsewhere and the middle-button paste of the selection (where
// the platform has one) meet the limit of the paste key.
TEST_F(EditorTextViewTest, dropsAndTheSelectionPasteMeetThePasteLimit)
{
    enum class Way { drop, middleButton };
    for (const Way way : {Way::drop, Way::middleButton}) {
        SCOPED_TRACE(way == Way::drop ? "drop" : "middle button");
        // Where the platform has no selection clipboard, there is nothing for the middle button to
        // paste.
        if (way == Way::middleButton && !QGuiApplication::clipboard()->supportsSelection())
            continue;
        for (const qsizetype size : {EditorTextView::pasteLimitBytes, EditorTextView::pasteLimitBytes + 1}) {
            setText(QStringLiteral("ab"), 1);
            const QString text(int(size), u'x');
            int announced = 0;
            // Listens to this view alone, and is made anew for each size so that the count starts
            // at zero.
            const NotificationObserver observer = NotificationCenter::instance().observe(
                AppNotifications::editorContentTooLargeOnPaste, &view, [&](const Notification &) { ++announced; });
            const QPoint at = view.cursorRect().center();
            if (way == Way::drop) {
                QMimeData data;
                data.setText(text);
                // As a drag from another program arrives: it enters, moves, drops.
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view.viewport(), &enter);
                // Holds for both sizes: text over the limit may enter as well, and the refusal
                // shows at the drop.
                ASSERT_TRUE(enter.isAccepted());
                QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view.viewport(), &move);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view.viewport(), &drop);
                EXPECT_EQ(drop.isAccepted(), size <= EditorTextView::pasteLimitBytes);
            } else {
                QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                QTest::mouseClick(view.viewport(), Qt::MiddleButton, Qt::NoModifier, at);
            }
            const bool fits = size <= EditorTextView::pasteLimitBytes;
            EXPECT_EQ(announced, fits ? 0 : 1);
            // A text that fits adds its size to the two characters already there; a refused one
            // leaves just those two.
            EXPECT_EQ(view.document()->characterCount() - 1, fits ? 2 + size : 2);
        }
    }
}

TEST_F(EditorTextViewTest, thePasteLimitCountsUtf8Bytes)
{
    setText(QString(), 0);
    // 300,000 two-byte characters: 600,000 bytes.
    const Announcement announced = pasteRecording(QString(300000, QChar(0x00e9)));
    EXPECT_EQ(announced.count, 1);
    // The key speaks of characters but the figure is in bytes: 300,000 characters are reported as
    // 600,000.
    EXPECT_EQ(announced.characterCount.toLongLong(), 600000);
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST_F(EditorTextViewTest, aClipboardWithoutTextIsLeftToThePlatform)
{
    setText(QStringLiteral("ab"), 1);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    view.paste();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("ab"));
}

TEST_F(EditorTextViewTest, ctrlSpaceAsksForCompletionByTheShortcut)
{
    setText(QStringLiteral("SEL"), 3);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(delegate.requests, (QList<CompletionInvoked>{CompletionInvoked::shortcut}));
    EXPECT_TRUE(delegate.popup.visible);
    EXPECT_EQ(delegate.popup.items.size(), 1);
    // The key is used up by the request: no space reaches the text.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SEL"));
    // Below the caret's line, 16 pixels to its left.
    const QRect caret = view.cursorRect();
    // QRect::bottom() is the last row inside the rectangle, so 1 leads to the first row below it
    // and 4 more leave a gap. A caret with left 25 and bottom 19 puts the popup at (9, 24) in the
    // viewport, which is then mapped to the screen.
    EXPECT_EQ(delegate.popup.topLeft,
              view.viewport()->mapToGlobal(QPoint(caret.left() - 16, caret.bottom() + 1 + 4)));

    // Any further modifier does not matter.
    QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(delegate.requests.size(), 2);
}

TEST_F(EditorTextViewTest, escapeAsksForCompletionAndAnEmptyListClosesThePopup)
{
    setText(QStringLiteral("SEL"), 3);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(delegate.requests, (QList<CompletionInvoked>{CompletionInvoked::other}));
    EXPECT_TRUE(delegate.popup.visible);
    // The popup is open from the first press. The second press gets an empty list, which has to
    // close it rather than leave the old items standing.
    delegate.offer = false;
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(delegate.popup.visible);
}

TEST_F(EditorTextViewTest, aSelectionHasNoCaretAndClosesThePopup)
{
    setText(QStringLiteral("SELECT"), 0);
    // Opened by hand, so that its closing can be seen although the delegate is never asked.
    delegate.popup.visible = true;
    QTextCursor cursor(view.document());
    cursor.setPosition(0);
    // Keeping the anchor at 0 makes this a selection of three characters instead of a caret.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    view.complete(CompletionInvoked::other);
    EXPECT_TRUE(delegate.requests.isEmpty());
    EXPECT_FALSE(delegate.popup.visible);
}

TEST_F(EditorTextViewTest, theKeysOfTheEditor)
{
    // Position 5 lies after the "t" of the second line, which is why the space typed below gives
    // "t wo".
    setText(QStringLiteral("one\ntwo"), 5);
    // Alt+Up does nothing.
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(view.textCursor().position(), 5);
    // Space without Ctrl types a space.
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("one\nt wo"));
    EXPECT_TRUE(delegate.requests.isEmpty());
    // The plain arrows move as ever.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.textCursor().blockNumber(), 0);
}

TEST_F(EditorTextViewTest, selectedRangesAreOneRangeCutToTheText)
{
    setText(QStringLiteral("SELECT 1;"), 0);
    // Of several ranges the first is taken, not the leftmost.
    view.setSelectedRanges({{2, 3}, {0, 1}});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{2, 3}}));
    // The text has 9 characters, so a range from 7 keeps 2 of its 50.
    view.setSelectedRanges({{7, 50}});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{7, 2}}));
    // An empty list leaves the selection as it was.
    view.setSelectedRanges({});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{7, 2}}));
}

} // namespace

// The view draws the marks that only colour the background itself, under
// the text; they look as the platform draws them: whole lines, the part of
// a line where a mark begins or ends, a sliver for a line break, a find
// mark over the statement's.
TEST_F(EditorTextViewTest, backgroundMarksLookAsThePlatformDrawsThem)
{
    const QString text = QStringLiteral("SELECT 1;\nSELECT name\n  FROM t WHERE x = 'a';\n");
    // The reference editor copies whatever affects the pixels, such as font, margin, palette and
    // size, so that a difference between the images comes from the marks.
    QPlainTextEdit platform;
    platform.setFrameShape(QFrame::NoFrame);
    platform.setLineWrapMode(QPlainTextEdit::NoWrap);
    platform.setFont(view.font());
    platform.document()->setDefaultFont(view.document()->defaultFont());
    platform.document()->setDocumentMargin(view.document()->documentMargin());
    platform.setVerticalScrollBarPolicy(view.verticalScrollBarPolicy());
    platform.setPalette(view.palette());
    platform.resize(view.size());
    platform.setPlainText(text);
    platform.show();
    setText(text, 0);
    // A focused view would draw its blinking caret into the image.
    view.clearFocus();

    // The end is exclusive. A cursor belongs to one document, so each editor needs a mark of its
    // own for the same range.
    const auto mark = [&](QPlainTextEdit &edit, int start, int end, const QColor &colour) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(edit.document());
        selection.cursor.setPosition(start);
        selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
        selection.format.setBackground(colour);
        return selection;
    };
    const QColor statement = EditorStyle::statementFocusColor();
    // Partly transparent, so the colour beneath shows through and a wrong drawing order changes
    // the pixels.
    const QColor found(255, 200, 0, 160);
    struct Case
    {
        int start;
        int end;
        int findStart; // -1: no find mark
        int findEnd;
    };
    // The lines start at 0, 10 and 22. The range 2..7 stays inside the first line, 10..44 covers
    // the second and ends before the last semicolon, 4..27 begins and ends in mid-line, and 17..21
    // is the word "name".
    for (const Case &marks : {Case{2, 7, -1, -1}, Case{10, 44, -1, -1}, Case{4, 27, -1, -1},
                              Case{0, int(text.size()), -1, -1}, Case{10, 44, 17, 21}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(marks.start).arg(marks.end).toStdString());
        view.setExtraSelections({mark(view, marks.start, marks.end, statement)});
        QList<QTextEdit::ExtraSelection> platformMarks{mark(platform, marks.start, marks.end, statement)};
        if (marks.findStart >= 0) {
            view.setFindMarks({mark(view, marks.findStart, marks.findEnd, found)});
            // Appended after the statement's mark, so that the platform paints it on top.
            platformMarks.append(mark(platform, marks.findStart, marks.findEnd, found));
        } else {
            view.setFindMarks({});
        }
        platform.setExtraSelections(platformMarks);
        drainEvents();
        EXPECT_EQ(view.viewport()->grab().toImage(), platform.viewport()->grab().toImage());
        // The platform draws none of them: the view does.
        EXPECT_TRUE(static_cast<QPlainTextEdit &>(view).extraSelections().isEmpty());
        // The cast above reaches Qt's own list, which stays empty, while the view's function
        // answers with the statement's mark and any find mark together.
        EXPECT_EQ(view.extraSelections().size(), marks.findStart >= 0 ? 2 : 1);
    }
    // Without marks, nothing is drawn under the text.
    view.setExtraSelections({});
    view.setFindMarks({});
    platform.setExtraSelections({});
    drainEvents();
    EXPECT_EQ(view.viewport()->grab().toImage(), platform.viewport()->grab().toImage());
}

// Only the caret's line keeps its shaped glyphs between drawings, wherever
// the caret goes and whatever the edit does to the lines.
TEST_F(EditorTextViewTest, onlyTheCaretsLineKeepsItsGlyphs)
{
    // Walks the whole document rather than asking the caret's line, so a line the caret has left
    // is noticed if its cache stays on.
    const auto keepingGlyphs = [&] {
        QList<int> lines;
        for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next()) {
            if (block.layout()->cacheEnabled())
                lines.append(block.blockNumber());
        }
        return lines;
    };
    const auto placeCaret = [&](int position) {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        view.setTextCursor(cursor);
    };
    setText(QStringLiteral("SELECT 1;\nSELECT 2;\nSELECT 3;"), 3);
    EXPECT_EQ(keepingGlyphs(), QList<int>{0});
    placeCaret(24);
    EXPECT_EQ(keepingGlyphs(), QList<int>{2});
    // A new line takes the caret with it; joining lines keeps the joined.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(keepingGlyphs(), QList<int>{3});
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(keepingGlyphs(), QList<int>{2});
    placeCaret(20);
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(keepingGlyphs(), QList<int>{1});
    // A new text: its caret's line.
    view.setPlainText(QStringLiteral("SELECT 4;\nSELECT 5;"));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(keepingGlyphs(), QList<int>{0});
}
