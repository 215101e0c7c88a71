/*
 * Checks two window helpers: the width MessageBoxWidth::fitTitle gives a message box, and the key
 * sequences CloseShortcuts::install puts on a window. Widths are measured against the box's own
 * font in bold; closing is judged by whether the window gets deleted.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/CloseShortcuts.h"
#include "widgets/MessageBoxWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

class MessageBoxWidthTest : public widget_test::WidgetTest
{
};

TEST_F(MessageBoxWidthTest, aBoxIsWideEnoughForItsTitleAndItsBoldText)
{
    struct Case
    {
        const char *title;
        const char *text;
    };
    // In turn: both strings short, the title much the longer, the text the longer.
    for (const Case &c : {Case{"Save as SQL", "OK"}, Case{"Unable to open the SQLite database file", "No."},
                          Case{"Import", "The import cannot start while another one runs"}}) {
        QMessageBox box;
        box.setWindowTitle(QString::fromLatin1(c.title));
        box.setText(QString::fromLatin1(c.text));
        box.setTextFormat(Qt::PlainText);
        MessageBoxWidth::fitTitle(box);
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int width = box.sizeHint().width();
        EXPECT_GE(width, MessageBoxWidth::minimumWidth) << c.title;
        EXPECT_GE(width, metrics.horizontalAdvance(box.windowTitle())) << c.title;
        EXPECT_GE(width, metrics.horizontalAdvance(box.text())) << c.title;
    }
}

TEST_F(MessageBoxWidthTest, escapeAndCtrlWCloseAWindow)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        // The QPointer turns null when the window is destroyed, which is how the deletion is seen.
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        CloseShortcuts::install(*window);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, keys);
        QTest::qWait(10);
        // WA_DeleteOnClose deletes through a deferred delete event, so it is flushed here before
        // the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << keys.toString().toStdString();
        // Does nothing after a successful close, and frees the window if it stayed open.
        delete window;
    }
}
