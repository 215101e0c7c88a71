/*
 * Shows a LinkedLabel in a real window and checks its title, underline and tooltip, then that one
 * left click runs the callback once.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/LinkedLabel.h"

#include <QLabel>

class LinkedLabelTest : public widget_test::WidgetTest
{
};

TEST_F(LinkedLabelTest, linkedLabelIsAnUnderlinedLinkWithATooltip)
{
    int clicks = 0;
    LinkedLabel link(QStringLiteral("orders"), QStringLiteral("tablecells"), QStringLiteral("Show the table"),
                     [&clicks] { ++clicks; });
    link.resize(200, 24);
    link.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));

    const auto *title = link.findChild<QLabel *>(QStringLiteral("linked-label-title"));
    EXPECT_EQ(title->text(), QStringLiteral("orders"));
    EXPECT_TRUE(title->font().underline());
    EXPECT_EQ(link.toolTip(), QStringLiteral("Show the table"));

    // The click is sent to the link itself, at the middle of the area its title covers.
    QTest::mouseClick(&link, Qt::LeftButton, {}, title->geometry().center());
    EXPECT_EQ(clicks, 1);
}
