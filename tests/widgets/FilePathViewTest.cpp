/*
 * Checks the breadcrumb made from a file URL and the copying of its path. Labels are found by
 * object name and compared with the expected components, while a click is checked through the
 * clipboard and a message that disappears by itself.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/FilePathView.h"

#include <QClipboard>
#include <QLabel>

class FilePathViewTest : public widget_test::WidgetTest
{
};

namespace {

// Texts come in the order of the child widgets, so the comparison also covers the order of the
// breadcrumb.
QStringList shown(const FilePathView &view, const char *objectName)
{
    QStringList texts;
    for (const QLabel *label : view.findChildren<QLabel *>(QLatin1String(objectName)))
        texts.append(label->text());
    return texts;
}

} // namespace

TEST_F(FilePathViewTest, breadcrumbShowsTheComponentsWithoutTheRoot)
{
    struct Case
    {
        QString path;
        QStringList components;
        QString copied;
    };
    // Spaces, a percent sign and a non-ASCII letter must appear and be copied unescaped. The root
    // is left out unless it is the whole path.
    const QList<Case> cases{
        {QStringLiteral("/Users/a/b.sqlite"), {"Users", "a", "b.sqlite"}, QStringLiteral("/Users/a/b.sqlite")},
        {QStringLiteral("/Users/a b/c.sqlite"), {"Users", "a b", "c.sqlite"}, QStringLiteral("/Users/a b/c.sqlite")},
        {QStringLiteral("/a/100%/ü.db"), {"a", "100%", "ü.db"}, QStringLiteral("/a/100%/ü.db")},
        {QStringLiteral("/tmp"), {"tmp"}, QStringLiteral("/tmp")},
        {QStringLiteral("/"), {"/"}, QStringLiteral("/")},
    };
    for (const Case &c : cases) {
        const QUrl url = QUrl::fromLocalFile(c.path);
        FilePathView view(url);

        EXPECT_EQ(shown(view, "file-path-component"), c.components) << c.path.toStdString();
        // Chevrons stand between components, so "/Users/a/b.sqlite" has two and "/tmp" has none.
        EXPECT_EQ(shown(view, "file-path-chevron").size(), c.components.size() - 1) << c.path.toStdString();
        EXPECT_EQ(FilePathView::copiedText(url), c.copied) << c.path.toStdString();
        const auto &elements = view.path();
        // Stops here on a wrong size, since the loop indexes both lists with the same i.
        ASSERT_EQ(elements.size(), c.components.size());
        for (qsizetype i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(elements[i].id, c.components[i]);
            // With a single component, as in "/tmp", the same element is both first and last.
            EXPECT_EQ(elements[i].isFirst, i == 0);
            EXPECT_EQ(elements[i].isLast, i == elements.size() - 1);
        }
    }
}

TEST_F(FilePathViewTest, clickCopiesTheEscapedPathAndShowsTheMessageForAMoment)
{
    FilePathView view(QUrl::fromLocalFile(QStringLiteral("/Users/a b/b.sqlite")));
    EXPECT_EQ(view.messageDuration(), 1600);
    EXPECT_EQ(view.findChild<QWidget *>(QStringLiteral("file-path-row"))->toolTip(),
              QStringLiteral("Click to copy the path to the clipboard"));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("file-path-message"))->text(),
              QStringLiteral("Path copied to clipboard"));
    // The default of 1600 ms was checked above; 100 ms keeps the wait at the end short.
    view.setMessageDuration(100);
    view.resize(300, 30);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Cleared so that text left from earlier cannot pass for the copied path.
    QGuiApplication::clipboard()->clear();

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(150, 15));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/Users/a b/b.sqlite"));
    EXPECT_TRUE(view.isShowingMessage());
    // Polls for up to 3 seconds, well beyond the 100 ms, to allow for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isShowingMessage(), 3000);
}
