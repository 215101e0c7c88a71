/*
 * Checks the editor's scroll view: how scrolling reaches its delegate, and what a read-only view
 * still permits. The delegate here does nothing but count visible-range reports. The scrolling
 * test first lets the reports from layout die down, sets the count to zero, and then moves the
 * scroll bar faster than the view's interval.
 */
#include "support/EditorWidgetTestSupport.h"

#include "editor/EditorTextViewDelegate.h"
#include "editor/EditorView.h"
#include "project/Debouncer.h"

#include <QScrollBar>

using namespace editor_widget_test;

namespace {

class CountingDelegate : public EditorViewDelegate
{
public:
    CompletionPopup *completionPopup() override { return nullptr; }
    QList<Autocomplete::Item> completionItems(EditorTextView &, CompletionInvoked) override { return {}; }
    void insertCompletion(EditorTextView &, const Autocomplete::Item &) override {}
    void clickedOnLink(EditorTextView &, const QString &, TextRange) override {}
    void visibleRangeDidChange() override { ++changes; }

    int changes = 0;
};

class EditorViewTest : public EditorWidgetTest
{
};

TEST_F(EditorViewTest, scrollingAsksForTheVisibleTextOnceItPauses)
{
    EditorView view(false);
    CountingDelegate delegate;
    view.setDelegate(&delegate);
    EXPECT_EQ(view.textView().delegate(), &delegate);
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("SELECT %1;\n").arg(i);
    view.textView().setPlainText(text);
    view.resize(400, 300);
    view.show();
    drainEvents();
    // The interval is in seconds, hence the factor of 1000. Filling, sizing and showing the view
    // may cause a report of their own, so it must be over before the count is reset.
    QTest::qWait(int(EditorView::scrollDetectionInterval * 1000) + 50);
    delegate.changes = 0;

    // Steps closer together than the interval: one report, after the last.
    QScrollBar &bar = *view.textView().verticalScrollBar();
    for (int step = 1; step <= 5; ++step) {
        bar.setValue(step * 20);
        QTest::qWait(10);
    }
    EXPECT_EQ(delegate.changes, 0);
    ASSERT_TRUE(waitFor([&] { return delegate.changes > 0; }));
    // Leaves time for a second report, which the next check would catch.
    QTest::qWait(100);
    EXPECT_EQ(delegate.changes, 1);

    // A vanished delegate is told nothing.
    view.setDelegate(nullptr);
    // The bar stands at 100 after the five steps, so this is a real scroll.
    bar.setValue(0);
    QTest::qWait(100);
    EXPECT_EQ(delegate.changes, 1);
}

TEST_F(EditorViewTest, aReadOnlyViewCanBeSelectedNotEdited)
{
    EditorView view(true);
    view.textView().setPlainText(QStringLiteral("abc"));
    view.show();
    EXPECT_TRUE(view.textView().isReadOnly());
    QTest::keyClicks(&view.textView(), QStringLiteral("x"));
    EXPECT_EQ(view.textView().toPlainText(), QStringLiteral("abc"));
    // Qt's own read-only mode grants selection by mouse, so the keyboard flag has to be set
    // separately.
    EXPECT_TRUE(view.textView().textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

} // namespace
