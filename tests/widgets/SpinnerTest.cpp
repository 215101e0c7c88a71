/*
 * Checks the spinner's arcs at rest and through a cycle, and that its timers and animations run
 * while it is shown and stop when it is hidden. The helpers count the QTimer and QVariantAnimation
 * children of the spinner, so leftovers from an earlier showing are noticed.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/Spinner.h"

#include <QTimer>
#include <QVariantAnimation>

class SpinnerTest : public widget_test::WidgetTest
{
};

namespace {

// With repeatingOnly set, active single-shot timers are left out of the count.
int activeTimers(const Spinner &spinner, bool repeatingOnly)
{
    int count = 0;
    for (const QTimer *timer : spinner.findChildren<QTimer *>())
        count += timer->isActive() && (!repeatingOnly || !timer->isSingleShot()) ? 1 : 0;
    return count;
}

int runningAnimations(const Spinner &spinner)
{
    int count = 0;
    for (const QVariantAnimation *animation : spinner.findChildren<QVariantAnimation *>())
        count += animation->state() == QAbstractAnimation::Running ? 1 : 0;
    return count;
}

} // namespace

TEST_F(SpinnerTest, spinnerStartsAsShortArcsAtTheTop)
{
    Spinner spinner;

    EXPECT_EQ(spinner.sizeHint(), QSize(20, 20));
    for (const SpinnerCircle &arc : {spinner.backArc(), spinner.frontArc()}) {
        EXPECT_DOUBLE_EQ(arc.start, 0.0);
        EXPECT_DOUBLE_EQ(arc.end, 0.03);
        EXPECT_DOUBLE_EQ(arc.rotation, 270.0);
    }
    EXPECT_EQ(spinner.backArc().color, QColor(142, 142, 147));
    EXPECT_EQ(spinner.frontArc().color, QColor(255, 149, 0));
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_EQ(activeTimers(spinner, false), 0);
}

TEST_F(SpinnerTest, spinnerRunsOnlyWhileShown)
{
    Spinner spinner;

    spinner.show();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_EQ(activeTimers(spinner, true), 1);

    spinner.hide();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_EQ(activeTimers(spinner, false), 0);
    EXPECT_EQ(runningAnimations(spinner), 0);

    spinner.show();
    spinner.hide();
    spinner.show();
    // A repeating timer that survived hide() would raise this count above one.
    EXPECT_EQ(activeTimers(spinner, true), 1);
    // One cycle's four steps are pending, not those of every showing.
    EXPECT_EQ(activeTimers(spinner, false), 1 + 4);
}

TEST_F(SpinnerTest, spinnerCycleGrowsTheFrontArcThenShrinksBoth)
{
    Spinner spinner;
    spinner.show();
    EXPECT_LT(spinner.frontArc().end, 0.1);

    // The order of the waits matters: both ends start at 0.03, so the second condition would
    // already hold before the front arc has grown.
    QTRY_VERIFY_WITH_TIMEOUT(spinner.frontArc().end > 0.95, 4000);
    QTRY_VERIFY_WITH_TIMEOUT(spinner.frontArc().end < 0.05 && spinner.backArc().end < 0.05, 4000);
    // 630 is the starting rotation of 270 plus a full turn of 360.
    QTRY_VERIFY_WITH_TIMEOUT(spinner.frontArc().rotation >= 630.0, 4000);
}
