/*
 * Checks that a warning bar's visibility follows its message, and that closing the bar by hand
 * keeps the text.
 */
#include "project/WarningBar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(WarningBarTest, startsHiddenWithoutAMessage)
{
    const WarningBar bar;
    EXPECT_FALSE(bar.show());
    EXPECT_TRUE(bar.message().isEmpty());
}

TEST(WarningBarTest, aMessageShowsTheBarAndAnEmptyOneHidesIt)
{
    WarningBar bar;
    QSignalSpy shown(&bar, &WarningBar::showChanged);
    bar.setMessage("SQL execution aborted");
    EXPECT_TRUE(bar.show());

    // Closed by the user, then the same warning again: it shows again.
    bar.setShow(false);
    EXPECT_EQ(bar.message(), "SQL execution aborted");
    bar.setMessage("SQL execution aborted");
    EXPECT_TRUE(bar.show());

    bar.setMessage("");
    EXPECT_FALSE(bar.show());
    // One signal for each flip: shown, closed by hand, shown again, hidden by the empty message.
    EXPECT_EQ(shown.count(), 4);
}
