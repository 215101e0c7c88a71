/*
 * Checks a read-only text view that wraps its lines and takes its text from its owner. Keyboard
 * events show what the user can do, and the layout of the text blocks shows wrapping and
 * colouring. An optional function given by the owner returns the formats for a line.
 */
#include "widgets/BoundTextView.h"

#include "project/EditorStyle.h"
#include "support/WidgetTestSupport.h"

#include <QScrollBar>
#include <QTextBlock>

namespace {

using widget_test::WidgetTest;

class BoundTextViewTest : public WidgetTest
{
};

TEST_F(BoundTextViewTest, showsTheTextReadOnlyAndWrapped)
{
    // The 400 letters have no space to break at, so the view must also wrap inside a word to avoid
    // scrolling sideways.
    const QString line = QString(40, u'x') + QStringLiteral(" ") + QString(400, u'y');
    BoundTextView view(line);
    view.resize(300, 200);
    view.show();
    // Lets the show and resize events arrive, so that the lines are counted at the final width.
    QApplication::processEvents();
    EXPECT_EQ(view.text(), line);
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.font(), EditorStyle::font());
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The long line is wrapped, never scrolled sideways.
    EXPECT_GT(view.document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);

    // It can be selected, not edited.
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.text(), line);
    // Shift+Right selects the first "x", which also shows that the typing above did not move the
    // cursor.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("x"));
}

TEST_F(BoundTextViewTest, eachUpdateReplacesTheText)
{
    BoundTextView view(QStringLiteral("error: no such table: t1"));
    view.setText(QStringLiteral("error: no such table: t2"));
    EXPECT_EQ(view.text(), QStringLiteral("error: no such table: t2"));
    // An empty string clears the view and is not ignored as "no update".
    view.setText(QString());
    EXPECT_EQ(view.text(), QString());
}

TEST_F(BoundTextViewTest, theOwnerColoursLineByLine)
{
    QTextCharFormat red;
    red.setForeground(Qt::red);
    // Called with one line at a time, so positions count from the start of that line. Returning
    // nullopt leaves the line uncoloured.
    const auto formats = [red](const QString &line) -> std::optional<QList<QTextLayout::FormatRange>> {
        const qsizetype at = line.indexOf(QStringLiteral("error"));
        if (at < 0)
            return std::nullopt;
        return QList<QTextLayout::FormatRange>{{int(at), 5, red}};
    };
    BoundTextView view(QStringLiteral("ok\nan error here"), formats);
    const QTextBlock first = view.document()->firstBlock();
    EXPECT_TRUE(first.layout()->formats().isEmpty());
    const QList<QTextLayout::FormatRange> marked = first.next().layout()->formats();
    ASSERT_EQ(marked.size(), 1);
    // In "an error here" the word starts at 3, counted within the second line and not from the
    // start of the text.
    EXPECT_EQ(marked.first().start, 3);
    EXPECT_EQ(marked.first().format.foreground().color(), QColor(Qt::red));
    // Colouring is no edit.
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

} // namespace
