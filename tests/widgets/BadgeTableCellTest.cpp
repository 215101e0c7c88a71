/*
 * Checks that a view gets one badge cell, which later calls to make return again, and that the
 * badge is centred.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/BadgeTableCell.h"

#include <QTableView>

class BadgeTableCellTest : public widget_test::WidgetTest
{
};

TEST_F(BadgeTableCellTest, badgeCellIsMadeOncePerView)
{
    QTableView view;
    QTableView otherView;

    BadgeTableCell *cell = BadgeTableCell::make(&view);

    EXPECT_EQ(cell->objectName(), QStringLiteral("BadgeTableCell"));
    EXPECT_EQ(BadgeTableCell::identifier, QStringLiteral("BadgeTableCell"));
    // The view is the cell's parent, so Qt deletes the cell together with its view.
    EXPECT_EQ(cell->parent(), &view);
    EXPECT_EQ(BadgeTableCell::make(&view), cell);
    EXPECT_NE(BadgeTableCell::make(&otherView), cell);
}

TEST_F(BadgeTableCellTest, badgeIsATenPixelSquareInTheCellCentre)
{
    struct Case
    {
        QRect cell;
        QRect badge;
    };
    // The left edge is x + (width - 10) / 2 and the top is y + (height - 10) / 2. For the second
    // cell that is 100 + 5 = 105 and 52 + 8 = 60.
    for (const Case &c : {Case{QRect(0, 0, 40, 26), QRect(15, 8, 10, 10)},
                          Case{QRect(100, 52, 20, 26), QRect(105, 60, 10, 10)}})
        EXPECT_EQ(BadgeTableCell::badgeRect(c.cell), c.badge) << c.cell.x();
}
