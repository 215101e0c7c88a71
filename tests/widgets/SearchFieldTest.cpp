/*
 * Checks both directions of the search text: setting it by code emits no searchChanged, typing
 * does.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/SearchField.h"

#include <QSignalSpy>

class SearchFieldTest : public widget_test::WidgetTest
{
};

TEST_F(SearchFieldTest, searchFieldIsBoundBothWays)
{
    SearchField field;
    QSignalSpy changes(&field, &SearchField::searchChanged);
    EXPECT_TRUE(field.isClearButtonEnabled());

    field.setSearch(QStringLiteral("ord"));
    EXPECT_EQ(field.search(), QStringLiteral("ord"));
    EXPECT_EQ(changes.count(), 0);

    // Two keys give two signals, and the last carries the whole text, not the typed letter.
    QTest::keyClicks(&field, QStringLiteral("er"));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("order"));
}
