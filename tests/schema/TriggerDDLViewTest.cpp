/*
 * Checks the two states of a view that displays a trigger's stored SQL. Given SQL, the view holds
 * a read-only editor that keeps the text character for character and gets its colours from the
 * highlighter. Without SQL it has no editor and shows a notice widget instead. Both states carry a
 * Close button, and the first test follows its click through to the closeRequested signal.
 */
#include "schema/TriggerDDLView.h"

#include "common/TestApplication.h"
#include "editor/EditorTextView.h"
#include "editor/HighlightQuery.h"
#include "editor/SQLEditor.h"
#include "project/AppColor.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class TriggerDDLViewTest : public ::testing::Test
{
protected:
    // Widgets cannot be constructed before a QApplication exists, so it is set up once ahead of
    // the suite's first test.
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("trigger-view-tests"); }
};

TEST_F(TriggerDDLViewTest, showsTheStoredTextUnchangedAndRefusesTyping)
{
    // The double spaces, the tab and the line breaks are there to expose trimming or reformatting:
    // any such change would break the exact comparison further down.
    const QString sql = QStringLiteral("CREATE TRIGGER  keep\n\tAFTER INSERT ON t\nBEGIN  SELECT 1; END");
    TriggerDDLView view(sql);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_NE(view.editor(), nullptr);
    EditorTextView &editor = view.editor()->textView();
    EXPECT_TRUE(editor.isReadOnly());
    editor.setFocus();
    // Insertion and deletion are tried separately, because an editor could refuse one and still
    // accept the other. The text must survive both.
    QTest::keyClicks(&editor, QStringLiteral("xyz"));
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.toPlainText(), sql);
    // The SQL editor colours it: CREATE as a keyword.
    HighlightQuery::instance().load();
    // Colours may arrive through later events, so the check runs the event loop until they do. It
    // reads the block's layout, where a syntax highlighter puts its formats, and expects the first
    // range to start at 0, where CREATE stands.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QTextLayout::FormatRange> formats = editor.document()->firstBlock().layout()->formats();
        return !formats.isEmpty() && formats.first().start == 0 &&
               formats.first().format.foreground().color() == AppColor::brand();
    }));

    // The spy has to be connected before the click, since it records only signals emitted after
    // its construction.
    QSignalSpy closing(&view, &TriggerDDLView::closeRequested);
    EXPECT_EQ(view.closeButton()->text(), QStringLiteral("Close"));
    view.closeButton()->click();
    EXPECT_EQ(closing.size(), 1);
}

TEST_F(TriggerDDLViewTest, withoutSqlShowsANoticeAndClose)
{
    // An optional without a value and one that holds an empty QString must lead to the same
    // notice, so a caller need not tell them apart.
    for (const std::optional<QString> &sql : {std::optional<QString>(), std::optional<QString>(QString())}) {
        TriggerDDLView view(sql);
        EXPECT_EQ(view.editor(), nullptr);
        EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("trigger-sql-missing")), nullptr);
        EXPECT_EQ(view.closeButton()->text(), QStringLiteral("Close"));
    }
}

} // namespace
