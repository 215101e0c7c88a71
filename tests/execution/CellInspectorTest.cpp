/*
 * Checks what the right sidebar shows for a selected cell: a placeholder, the cell's text, a
 * button for blob bytes, or the beginning of a very long value. The tests build the sidebar from a
 * state and a flag for results, then look at the type of widget that content() returns and search
 * its children.
 */
#include "execution/BlobViewerOpener.h"
#include "execution/DatabaseWorkbenchSidebarRight.h"
#include "execution/ResultCellView.h"
#include "execution/ResultMeta.h"
#include "execution/ResultMetaBlob.h"

#include "widgets/PlaceholderView.h"

#include "common/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

class CellInspectorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }
    // The blob test installs an opener that captures a local list by reference; replacing it keeps
    // a later press from writing to a list that is gone.
    void TearDown() override { BlobViewerOpener::install({}); }

    [[nodiscard]] static ResultCellView *cellText(const DatabaseWorkbenchSidebarRight &inspector)
    {
        return inspector.content()->findChild<ResultCellView *>(QStringLiteral("inspector-cell-content-text"));
    }
    // Takes whichever push button is found first, with no name to tell them apart, so a second
    // button in the content would make the answer ambiguous.
    [[nodiscard]] static QPushButton *openButton(const DatabaseWorkbenchSidebarRight &inspector)
    {
        return inspector.content()->findChild<QPushButton *>();
    }
};

TEST_F(CellInspectorTest, showsNoDataWithoutACellOrWithoutResults)
{
    const InspectorState cell = InspectorState::cellContent(QStringLiteral("1"), RowFieldType::int_);
    // The last row has a cell but no results: the missing results win over the state.
    const struct {
        InspectorState state;
        bool hasData;
    } cases[] = {{InspectorState::docs(), true}, {InspectorState::hidden(), true}, {cell, false}};
    for (const auto &c : cases) {
        DatabaseWorkbenchSidebarRight inspector(c.state, c.hasData);
        auto *placeholder = qobject_cast<PlaceholderView *>(inspector.content());
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->title(), QStringLiteral("No data"));
        EXPECT_FALSE(cellText(inspector));
    }
}

TEST_F(CellInspectorTest, showsTheWholeTextOfACellMonospaced)
{
    // The tags would vanish from toPlainText() if the view took the text for markup. At 318
    // characters the value stays far below the length at which it is shortened.
    const QString longText = QStringLiteral("<b>not markup</b> ") + QString(300, QLatin1Char('x'));
    const struct {
        QString text;
        RowFieldType type;
    } cases[] = {{QStringLiteral("NULL"), RowFieldType::null}, {longText, RowFieldType::string},
                 {QStringLiteral("BLOB [3 bytes]"), RowFieldType::blob}};
    for (const auto &c : cases) {
        DatabaseWorkbenchSidebarRight inspector(InspectorState::cellContent(c.text, c.type), true);
        ASSERT_TRUE(qobject_cast<ResultMeta *>(inspector.content()));
        ResultCellView *text = cellText(inspector);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->toPlainText(), c.text);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        // The blob row passes no bytes, so its type alone must not bring up the button.
        EXPECT_FALSE(openButton(inspector)) << "no viewer for a cell without bytes";
    }

    DatabaseWorkbenchSidebarRight inspector(InspectorState::cellContent(longText, RowFieldType::string), true);
    cellText(inspector)->selectAll();
    cellText(inspector)->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), longText);
}

TEST_F(CellInspectorTest, opensOneMoreBlobViewerAtEachPress)
{
    QList<QByteArray> opened;
    BlobViewerOpener::install([&opened](const QByteArray &bytes) { opened << bytes; });
    const QByteArray bytes("\x01\x02\x03", 3);
    // Starts hidden, so that the cell arrives as a change of state and not through the
    // constructor.
    DatabaseWorkbenchSidebarRight inspector(InspectorState::hidden(), true);
    inspector.setShowInspector(InspectorState::cellContent(QStringLiteral("BLOB [3 bytes]"), RowFieldType::blob, bytes));
    ASSERT_TRUE(qobject_cast<ResultMetaBlob *>(inspector.content()));
    EXPECT_EQ(cellText(inspector)->toPlainText(), QStringLiteral("BLOB [3 bytes]"));
    QPushButton *open = openButton(inspector);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), QStringLiteral("Open Blob viewer"));
    open->click();
    open->click();
    EXPECT_EQ(opened, (QList<QByteArray>{bytes, bytes}));

    inspector.setHasData(false);
    EXPECT_TRUE(qobject_cast<PlaceholderView *>(inspector.content())) << "no results: no data, state kept";
    // The blob view has to come back without another setShowInspector(). content() is asked again
    // after each switch, as the widget is a different one.
    inspector.setHasData(true);
    EXPECT_TRUE(qobject_cast<ResultMetaBlob *>(inspector.content()));
}

TEST_F(CellInspectorTest, aLongValueShowsItsBeginningAndCopiesWhole)
{
    // One word of a million characters, as hex() of a BLOB gives.
    const QString word(1'000'000, QLatin1Char('a'));
    // A default-constructed QLocale copies the current default, kept here to be put back. The
    // notice groups its digits by locale, and US English gives the "10,000" and "1,000,000"
    // compared below.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DatabaseWorkbenchSidebarRight inspector(InspectorState::cellContent(word, RowFieldType::string), true);
    inspector.resize(320, 600);
    inspector.show();
    auto *meta = qobject_cast<ResultMeta *>(inspector.content());
    ASSERT_TRUE(meta);
    ResultCellView *text = cellText(inspector);
    ASSERT_TRUE(text->isTruncated());
    EXPECT_EQ(text->toPlainText(), word.left(ResultCellView::maximumShownCharacters));
    EXPECT_EQ(text->cellContent(), word);
    ASSERT_TRUE(meta->shownPart());
    EXPECT_EQ(meta->shownPart()->text(), QStringLiteral("Showing the first 10,000 of 1,000,000 characters"));
    QLocale::setDefault(previous);

    // Cleared before each way of copying, so that the second check cannot pass on what the first
    // left behind.
    QGuiApplication::clipboard()->clear();
    meta->copyWholeValue()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), word);
    QGuiApplication::clipboard()->clear();
    // The selection covers only the 10,000 characters on show, yet the copy must hold the full
    // million.
    text->selectAll();
    text->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), word) << "all that shows stands for the whole value";

    // A value that fits shows whole, without the notice.
    DatabaseWorkbenchSidebarRight small(InspectorState::cellContent(QStringLiteral("short"), RowFieldType::string), true);
    EXPECT_FALSE(qobject_cast<ResultMeta *>(small.content())->shownPart());
    EXPECT_FALSE(cellText(small)->isTruncated());
}
