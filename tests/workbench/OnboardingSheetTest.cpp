/*
 * Checks that the introduction sheet opens over the first project window, that its button
 * dismisses it and that the choice is stored, so a second window opens without it. The order
 * matters: the second window proves something only after the click has written the setting.
 */
#include "support/WorkbenchTestSupport.h"

#include "project/AppSettings.h"
#include "welcome/OnboardingIntroView.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace workbench_test;

class OnboardingSheetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Searches direct children only, so the sheet has to be parented to the window itself.
    static OnboardingIntroView *sheetOf(ProjectWindow *window)
    {
        return window->findChild<OnboardingIntroView *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(OnboardingSheetTest, FirstWindowShowsItUntilGetStarted)
{
    Session session;
    // Clears a value that an earlier run or test may have stored.
    AppSettings::store()->remove(AppSettings::key(AppSettings::Key::onBoardingShowPopover));
    ProjectWindow *first = session.openWindow();
    ASSERT_TRUE(test_support::waitFor([&] { return sheetOf(first) && sheetOf(first)->isVisible(); }));
    // Turns null if the sheet is deleted, so the wait below accepts both hiding and deletion.
    QPointer<OnboardingIntroView> sheet = sheetOf(first);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("onboarding-get-started")), Qt::LeftButton);
    EXPECT_FALSE(AppSettings::onBoardingShowPopover());
    EXPECT_TRUE(test_support::waitFor([&] { return !sheet || !sheet->isVisible(); }));

    ProjectWindow *second = session.openWindow();
    test_support::drainEvents();
    EXPECT_EQ(sheetOf(second), nullptr);
}

} // namespace
