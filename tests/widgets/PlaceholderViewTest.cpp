/*
 * Builds PlaceholderView with and without its optional image and subtitle and inspects the labels
 * found by object name. The title and subtitle labels exist in both cases, the subtitle being
 * hidden when not given, while the image label is missing without an image name. A second test
 * lays out a long title in a wide window and checks that it wraps.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/PlaceholderView.h"

#include <QLabel>

class PlaceholderViewTest : public widget_test::WidgetTest
{
};

TEST_F(PlaceholderViewTest, placeholderShowsOnlyWhatItIsGiven)
{
    struct Case
    {
        std::optional<QString> imageName;
        std::optional<QString> subtitle;
    };
    for (const Case &c : {Case{std::nullopt, std::nullopt},
                          Case{QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("The file is gone.")}}) {
        QWidget host; // a content area, whose labels draw in the Text role
        host.setBackgroundRole(QPalette::Base);
        // The host owns the view and deletes it at the end of the iteration.
        auto &view = *new PlaceholderView(c.imageName, QStringLiteral("Database unavailable"), c.subtitle, 48, 500, &host);

        const auto *title = view.findChild<QLabel *>(QStringLiteral("placeholder-title"));
        const auto *image = view.findChild<QLabel *>(QStringLiteral("placeholder-image"));
        const auto *subtitle = view.findChild<QLabel *>(QStringLiteral("placeholder-subtitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Database unavailable"));
        EXPECT_GT(title->font().pointSizeF(), view.font().pointSizeF());
        EXPECT_EQ(title->foregroundRole(), QPalette::Text);
        // The role stays Text, but the title's own palette maps it to the placeholder colour.
        EXPECT_EQ(title->palette().color(title->foregroundRole()), view.palette().color(QPalette::PlaceholderText));
        EXPECT_EQ(image != nullptr, c.imageName.has_value());
        ASSERT_NE(subtitle, nullptr);
        // The host is not shown, so isVisible() would be false in both cases; isHidden() tells
        // whether the label itself was hidden.
        EXPECT_EQ(!subtitle->isHidden(), c.subtitle.has_value());
        EXPECT_EQ(view.subtitle(), c.subtitle);
        if (image) {
            EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), QSize(48, 48));
        }
        if (c.subtitle) {
            EXPECT_EQ(subtitle->text(), *c.subtitle);
        }
    }
}

TEST_F(PlaceholderViewTest, placeholderWrapsALongTitleWithinFourHundredPixels)
{
    const QString longTitle = QStringLiteral("A title far too long for a single line of a placeholder, ").repeated(4);
    PlaceholderView view(std::nullopt, longTitle, std::nullopt, 32, 800);
    // The window is far wider than 400 pixels, so the limit checked below cannot come from lack of
    // room.
    view.resize(1000, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const auto *title = view.findChild<QLabel *>(QStringLiteral("placeholder-title"));
    EXPECT_TRUE(title->wordWrap());
    EXPECT_LE(title->width(), 400);
    // More than two line heights means the title took at least three lines.
    EXPECT_GT(title->height(), 2 * title->fontMetrics().height());
}
