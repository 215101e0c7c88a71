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
        const void *sender = nullptr;
    };

    // Pastes `text` from the clipboard, answering what was announced.
    Announcement pasteRecording(const QString &text, bool throughTheMenu = false)
    {
        QGuiApplication::clipboard()->setText(text);
        Announcement announced;
        const NotificationObserver observer = NotificationCenter::instance().observe(
            AppNotifications::editorContentTooLargeOnPaste, nullptr, [&](const Notification &notification) {
                ++announced.count;
                announced.characterCount = notification.userInfo.value(AppNotifications::characterCountKey);
                announced.sender = notification.object;
            });
        if (throughTheMenu) {
            std::unique_ptr<QMenu> menu(view.createContextMenu(QPoint(5, 5)));
            for (QAction *action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste"))
                    action->trigger();
            }
        } else {
            QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        }
        return announced;
    }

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
        setText(QStringLiteral("ab"), 1);

        const QString fits(int(EditorTextView::pasteLimitBytes), u'x');
        Announcement announced = pasteRecording(fits, menu);
        EXPECT_EQ(announced.count, 0);
        EXPECT_EQ(view.document()->characterCount() - 1, 2 + fits.size());

        view.undo();
        ASSERT_EQ(view.toPlainText(), QStringLiteral("ab"));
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
        if (way == Way::middleButton && !QGuiApplication::clipboard()->supportsSelection())
            continue;
        for (const qsizetype size : {EditorTextView::pasteLimitBytes, EditorTextView::pasteLimitBytes + 1}) {
            setText(QStringLiteral("ab"), 1);
            const QString text(int(size), u'x');
            int announced = 0;
            const NotificationObserver observer = NotificationCenter::instance().observe(
                AppNotifications::editorContentTooLargeOnPaste, &view, [&](const Notification &) { ++announced; });
            const QPoint at = view.cursorRect().center();
            if (way == Way::drop) {
                QMimeData data;
                data.setText(text);
                // As a drag from another program arrives: it enters, moves, drops.
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(view.viewport(), &enter);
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
    EXPECT_EQ(announced.characterCount.toLongLong(), 600000);
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST_F(EditorTextViewTest, aClipboardWithoutTextIsLeftToThePlatform)
{
    setText(QStringLiteral("ab"), 1);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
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
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SEL"));
    // Below the caret's line, 16 pixels to its left.
    const QRect caret = view.cursorRect();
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
    delegate.offer = false;
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(delegate.popup.visible);
}

TEST_F(EditorTextViewTest, aSelectionHasNoCaretAndClosesThePopup)
{
    setText(QStringLiteral("SELECT"), 0);
    delegate.popup.visible = true;
    QTextCursor cursor(view.document());
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    view.complete(CompletionInvoked::other);
    EXPECT_TRUE(delegate.requests.isEmpty());
    EXPECT_FALSE(delegate.popup.visible);
}

TEST_F(EditorTextViewTest, theKeysOfTheEditor)
{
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
    view.setSelectedRanges({{2, 3}, {0, 1}});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{2, 3}}));
    view.setSelectedRanges({{7, 50}});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{7, 2}}));
    view.setSelectedRanges({});
    EXPECT_EQ(view.selectedRanges(), (QList<TextRange>{{7, 2}}));
}

} // namespace
