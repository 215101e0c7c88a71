/*
 * Checks the small widgets and the library credits: how a label wraps and elides text, how the
 * database limit notice closes, and what the list of linked libraries must hold. The fixture makes
 * sure that an application object exists, gives each test its own settings, and closes leftover
 * windows afterwards. Text widths are measured with the label's own font, so the expectations do
 * not depend on the fonts of the machine.
 */
#include "about/AboutTexts.h"
#include "app/AboutLibraries.h"
#include "widgets/DatabaseListLimit.h"
#include "widgets/WrappingLabel.h"

#include "project/support/DocumentsTestSupport.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <optional>

#include <gtest/gtest.h>

namespace {

class AppWidgetsTest : public ::testing::Test
{
protected:
    // Widgets cannot be made without an application object, so it is set up once, before the first
    // test of the suite.
    static void SetUpTestSuite() { gui_test::ensureApplication(); }

    // A failed ASSERT leaves a test early and may leave its windows open. Closing them and then
    // running the events lets pending deletions finish before the next test starts.
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            widget->close();
        gui_test::drainEvents();
    }

    // googletest builds a new fixture for each test, so these settings last from before the test
    // body until after TearDown.
    documents_test::IsolatedSettings settings;
};

TEST_F(AppWidgetsTest, WrappingLabelIsAPlainReadOnlyCellLabel)
{
    // The label has no parent to delete it, so the test owns it.
    std::unique_ptr<QLabel> label(makeWrappingLabel());
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_TRUE(label->wordWrap());
    // Plain text matters for cell values: one that looks like markup is shown as it is and not
    // interpreted.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->font(), QApplication::font("QLineEdit"));
    EXPECT_EQ(qobject_cast<WrappingLabel *>(label.get())->maximumLineCount, 3);
}

TEST_F(AppWidgetsTest, WrappingLabelWrapsToThreeLinesAndElidesTheTail)
{
    const QString word = QStringLiteral("lorem");
    const QString ellipsis(QChar(0x2026));
    struct Case
    {
        QString text;
        std::optional<QStringList> lines; // absent: too long, so three lines cut at the end
    };
    // An empty text gives no lines, and a carriage return with a line feed counts as one break.
    // With four lines the fourth is dropped and the third gets the ellipsis, although "three"
    // itself would fit.
    const QList<Case> cases{
        {QStringLiteral("short"), QStringList{QStringLiteral("short")}},
        {QString(), QStringList{}},
        {QStringLiteral("one\ntwo\nthree"),
         QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {QStringLiteral("one\r\ntwo"), QStringList{QStringLiteral("one"), QStringLiteral("two")}},
        {QStringLiteral("one\ntwo\nthree\nfour"),
         QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") + ellipsis}},
        {(word + QLatin1Char(' ')).repeated(60), std::nullopt},
        {QStringLiteral("x").repeated(500), std::nullopt},
    };
    std::unique_ptr<QLabel> label(makeWrappingLabel());
    auto *wrapping = qobject_cast<WrappingLabel *>(label.get());
    // Six words fit on a line, so the text of 60 words would need about ten lines and must be cut
    // to three. The 500 letters have no space to break at and are far longer than three lines, so
    // they must be broken inside the word.
    const int width = label->fontMetrics().horizontalAdvance(word + QLatin1Char(' ')) * 6;
    const int lineSpacing = label->fontMetrics().lineSpacing();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        label->setText(c.text);
        const QStringList lines = wrapping->visibleLines(width);
        if (c.lines) {
            EXPECT_EQ(lines, *c.lines);
        } else {
            ASSERT_EQ(lines.size(), 3);
            EXPECT_TRUE(lines.last().endsWith(ellipsis));
            EXPECT_FALSE(lines.first().contains(ellipsis));
        }
        // Holds for the elided line too, so room for the ellipsis has to be found within the
        // width.
        for (const QString &line : lines)
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), width);
        // An empty text has no lines but still takes the height of one: max(1, 0) is 1.
        const int shown = std::max<int>(1, int(lines.size()));
        EXPECT_EQ(label->heightForWidth(width), shown * lineSpacing);
    }
}

TEST_F(AppWidgetsTest, LimitNoticeCloseButtonDismissesOnlyItsSheet)
{
    QWidget projectWindow;
    projectWindow.show();
    // A QPointer turns null when its object is deleted, which makes the deletion of the sheet
    // visible below.
    QPointer<QDialog> sheet = DatabaseListLimit::makeSheet(&projectWindow);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->open();
    auto *notice = sheet->findChild<DatabaseListLimit *>();
    ASSERT_NE(notice, nullptr);
    const auto *message = notice->findChild<QLabel *>(QStringLiteral("database-list-limit-message"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QStringLiteral("at most 15 database connections")));

    notice->closeButton()->click();
    // The click hides the sheet and sets its result at once, but the object itself goes only when
    // the events run. Both states are therefore checked, one on each side of the drain.
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_FALSE(sheet->isVisible());
    gui_test::drainEvents();
    EXPECT_TRUE(sheet.isNull());

    // Embedded straight in a window that is not a dialog, it leaves that window open.
    auto *embedded = new DatabaseListLimit;
    // The window now owns the notice and deletes it as its child, so the test must not.
    embedded->setParent(&projectWindow);
    embedded->closeButton()->click();
    EXPECT_TRUE(projectWindow.isVisible());
}

TEST_F(AppWidgetsTest, AboutLibrariesCreditsTheLinkedLibraries)
{
    const QList<Library> &libraries = aboutLibraries();
    QStringList credits;
    for (const Library &library : libraries) {
        credits.append(library.name + QLatin1Char('|') + License::rawValue(library.license.type));
        EXPECT_FALSE(library.creator.isEmpty());
        EXPECT_FALSE(library.id.isNull());
        // Both are optional and are dereferenced right below, so the test has to stop here if
        // either is absent.
        ASSERT_TRUE(library.url && library.license.licenseURL);
        EXPECT_EQ(library.url->scheme(), QLatin1String("https"));
        EXPECT_EQ(library.license.licenseURL->scheme(), QLatin1String("https"));
        // The licence's whole text is in the program, not only an address.
        EXPECT_GT(AboutTexts::licenseText(library.license).size(), 400) << library.name.toStdString();
    }
    // The order is fixed as well, and the last two checks rely on it when they take index 2 for
    // Qt.
    EXPECT_EQ(credits, (QStringList{QStringLiteral("SQLite|public-domain"), QStringLiteral("tree-sitter|mit"),
                                    QStringLiteral("Qt|lgpl-3.0"), QStringLiteral("ICU|unicode")}));
    // Each call returns the same list, so references to it stay usable.
    EXPECT_EQ(&aboutLibraries(), &libraries);
    // The LGPL builds on the GPL, so both texts are needed. Neither title contains the other, so
    // one text alone cannot satisfy both searches.
    EXPECT_TRUE(AboutTexts::licenseText(libraries[2].license).contains(QLatin1String("GNU LESSER GENERAL PUBLIC LICENSE")));
    EXPECT_TRUE(AboutTexts::licenseText(libraries[2].license).contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
}

} // namespace
