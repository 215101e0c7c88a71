#include "project/Debouncer.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

class DebouncerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }
};

TEST_F(DebouncerTest, renewedThreeTimesRunsOnce)
{
    Debouncer debouncer(0.01);
    int runs = 0;
    debouncer.handler = [&] { ++runs; };
    debouncer.renewInterval();
    debouncer.renewInterval();
    debouncer.renewInterval();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debouncer.timer() == nullptr; }, 5000));
    // Late timeouts of replaced timers must not run the action again.
    documents_test::drainEvents();
    QTest::qWait(30);
    EXPECT_EQ(runs, 1);
    // The action ran and was cleared: a renewal without a new one runs nothing.
    EXPECT_FALSE(debouncer.handler);
    debouncer.renewInterval();
    ASSERT_TRUE(QTest::qWaitFor([&] { return debouncer.timer() == nullptr; }, 5000));
    EXPECT_EQ(runs, 1);
}

TEST_F(DebouncerTest, destroyedBeforeTheTimeoutRunsNothing)
{
    int runs = 0;
    {
        Debouncer debouncer(0.01);
        debouncer.handler = [&] { ++runs; };
        debouncer.renewInterval();
    }
    QTest::qWait(30);
    EXPECT_EQ(runs, 0);
}
