/*
 * Tests the about window and the licence type's text form. The fixture supplies a plain logo and
 * two libraries that differ on purpose: the first has an address, a licence link and a shipped
 * licence text, the second has none of these. The view tests build an AboutView from such data,
 * find its labels by object name and compare their texts, tooltips or opacity. Two of them also
 * act on the view, by hovering over the footer and by activating a licence link.
 */
#include "about/AboutFooter.h"
#include "about/AboutTexts.h"
#include "about/AboutView.h"
#include "about/LibraryView.h"
#include "about/License.h"
#include "about/LicenseTextWindow.h"
#include "common/TestApplication.h"
#include "project/AppInfo.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

class AboutViewTest : public ::testing::Test
{
protected:
    // Widgets need a QApplication, so one is ensured before the suite's first test runs.
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("about_tests"); }

    static QPixmap logo()
    {
        // The size and colour do not matter to the tests; what counts is that the pixmap is not
        // null, as the footer leaves its labels out for a null one.
        QPixmap pixmap(60, 24);
        pixmap.fill(Qt::black);
        return pixmap;
    }
    static QList<Library> libraries()
    {
        return {
            Library::make(QStringLiteral("First"), QStringLiteral("Maker One"), QUrl(QStringLiteral("https://one.example")),
                          {License::LicenseType::mit, QUrl(QStringLiteral("https://one.example/LICENSE")),
                           QString::fromLatin1(AboutTexts::treeSitterLicenseResource)}),
            Library::make(QStringLiteral("Second"), QStringLiteral("Maker Two"), std::nullopt,
                          {License::LicenseType::bsd3, std::nullopt, {}}),
        };
    }
    static QString labelText(const QWidget &view, const char *name)
    {
        const auto *label = view.findChild<QLabel *>(QString::fromLatin1(name));
        // A missing label gives a text that no test expects, so the comparison fails with a
        // readable message instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<missing>");
    }
};

TEST(LicenseTypeTest, BuildsOnlyFromExactRawValues)
{
    // The rejected spellings differ from a real value only slightly, in case, by a hyphen or by a
    // trailing space, which shows that the input is neither trimmed nor case-folded.
    const struct {
        const char *text;
        std::optional<License::LicenseType> type;
    } cases[] = {
        {"mit", License::LicenseType::mit}, {"bsd3", License::LicenseType::bsd3}, {"MIT", std::nullopt},
        {"Mit", std::nullopt},           {"bsd-3", std::nullopt},           {"BSD3", std::nullopt},
        {"", std::nullopt},              {"mit ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(License::typeFromRawValue(QString::fromLatin1(c.text)), c.type) << c.text;
    // Round trip: each type's raw value must lead back to the same type, which also rules out two
    // of these types sharing a raw value.
    for (const auto type : {License::LicenseType::mit, License::LicenseType::bsd3, License::LicenseType::publicDomain,
                            License::LicenseType::lgpl3, License::LicenseType::unicode})
        EXPECT_EQ(License::typeFromRawValue(License::rawValue(type)), type);
}

TEST_F(AboutViewTest, ShowsNameVersionAndLibrariesInOrder)
{
    // The info is passed in as key and value pairs, so the expected texts do not depend on the
    // test program's own metadata.
    const AppInfo info({{QStringLiteral("CFBundleName"), QStringLiteral("Pelorax")},
                        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2")},
                        {QStringLiteral("CFBundleVersion"), QStringLiteral("34")}});
    AboutView view(QUrl(QStringLiteral("https://pelorax.app")), info, logo(), libraries());
    EXPECT_EQ(view.size(), QSize(AboutView::maxWidth, AboutView::maxHeight));
    EXPECT_EQ(labelText(view, "about-app-name"), QStringLiteral("Pelorax"));
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("about-app-name"))->toolTip(), QStringLiteral("https://pelorax.app"));
    // U+00A0 is a no-break space; a comparison with an ordinary space would fail.
    EXPECT_EQ(labelText(view, "about-version"), QStringLiteral("Version") + QChar(0x00A0) + QStringLiteral("1.2"));
    EXPECT_EQ(labelText(view, "about-build"), QStringLiteral("(34)"));
    EXPECT_EQ(labelText(view, "about-libraries-title"), QStringLiteral("Open source libraries"));

    const QList<LibraryView *> rows = view.findChildren<LibraryView *>();
    // ASSERT ends the test here if the count is wrong, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->objectName(), QStringLiteral("about-library-First"));
    EXPECT_EQ(rows[1]->objectName(), QStringLiteral("about-library-Second"));
    // An address line only where the library has one.
    EXPECT_NE(rows[0]->findChild<QLabel *>(QStringLiteral("about-library-url")), nullptr);
    EXPECT_EQ(rows[1]->findChild<QLabel *>(QStringLiteral("about-library-url")), nullptr);
    // A licence with an address is a link; one without is plain text.
    const auto *linked = rows[0]->findChild<QLabel *>(QStringLiteral("about-license-name"));
    const auto *plain = rows[1]->findChild<QLabel *>(QStringLiteral("about-license-name"));
    EXPECT_TRUE(linked->text().contains(QLatin1String("href=\"https://one.example/LICENSE\"")));
    EXPECT_EQ(linked->toolTip(), QStringLiteral("https://one.example/LICENSE"));
    EXPECT_EQ(plain->text(), QStringLiteral("BSD 3-Clause License"));
    // The second library was made with an empty licence text resource, so its row offers no link
    // to a text.
    EXPECT_EQ(rows[1]->findChild<QLabel *>(QStringLiteral("about-license-text-link")), nullptr);
}

TEST_F(AboutViewTest, MissingValuesFallBack)
{
    // With no entries at all, only the name has a substitute text. The version and build labels
    // stay, with nothing after the word and nothing between the brackets.
    const AppInfo info({});
    AboutView view(QUrl(QStringLiteral("https://pelorax.app")), info, QPixmap(), {});
    EXPECT_EQ(labelText(view, "about-app-name"), QStringLiteral("<Unknown App Name>"));
    EXPECT_EQ(labelText(view, "about-version"), QStringLiteral("Version") + QChar(0x00A0));
    EXPECT_EQ(labelText(view, "about-build"), QStringLiteral("()"));
    EXPECT_TRUE(view.findChildren<LibraryView *>().isEmpty());
    // Without a logo the footer holds neither logo nor copyright line.
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("about-copyright")), nullptr);
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("about-company-logo")), nullptr);
    // The footer itself exists even without a logo and still carries the company's address as its
    // tooltip.
    EXPECT_EQ(view.footer()->toolTip(), AboutView::companyURL.toString());
}

TEST_F(AboutViewTest, FooterSwapsCopyrightForLogoWhileHovered)
{
    const AppInfo info({{QStringLiteral("NSHumanReadableCopyright"), QStringLiteral("Copyright © Someone")}});
    AboutView view(QUrl(QStringLiteral("https://pelorax.app")), info, logo(), {});
    const auto *copyright = view.findChild<QLabel *>(QStringLiteral("about-copyright"));
    const auto *companyLogo = view.findChild<QLabel *>(QStringLiteral("about-company-logo"));
    ASSERT_TRUE(copyright && companyLogo);
    EXPECT_EQ(copyright->text(), QStringLiteral("Copyright © Someone"));
    // The cast is unchecked: it relies on both labels having a QGraphicsOpacityEffect set.
    const auto opacity = [](const QLabel *label) {
        return static_cast<QGraphicsOpacityEffect *>(label->graphicsEffect())->opacity();
    };
    EXPECT_EQ(opacity(copyright), 1.0);
    EXPECT_EQ(opacity(companyLogo), 0.0);

    view.footer()->setHovering(true);
    EXPECT_TRUE(test_support::waitFor([&] { return opacity(companyLogo) == 1.0; }));
    EXPECT_EQ(opacity(copyright), 0.0);
    // Leaving mid-way ends with the copyright line fully back.
    view.footer()->setHovering(false);
    // The three calls follow each other without the event loop running in between, so the
    // direction is reversed while a change has barely begun. The last call has to win, with both
    // labels at their end values.
    view.footer()->setHovering(true);
    view.footer()->setHovering(false);
    EXPECT_TRUE(test_support::waitFor([&] { return opacity(copyright) == 1.0; }));
    EXPECT_EQ(opacity(companyLogo), 0.0);
}

TEST_F(AboutViewTest, ShippedLicenceTextOpensInItsOwnWindow)
{
    AboutView view(QUrl(QStringLiteral("https://pelorax.app")), AppInfo({}), logo(), libraries());
    // Only the first library ships a text, so this finds the link in its row.
    auto *link = view.findChild<QLabel *>(QStringLiteral("about-license-text-link"));
    ASSERT_NE(link, nullptr);
    // Emitting the label's signal stands in for a click, with no need to show the window or work
    // out a mouse position.
    emit link->linkActivated(QStringLiteral("about:license"));
    // The licence window is looked up among the view's children, so it has to be created with the
    // view as an ancestor.
    auto *window = view.findChild<LicenseTextWindow *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("MIT License"));
    EXPECT_TRUE(window->findChild<QPlainTextEdit *>()->toPlainText().contains(QLatin1String("Max Brunsfeld")));
}

} // namespace
