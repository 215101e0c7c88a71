/*
 * Checks the memory limit slider and the onboarding sheet through their widgets and through the
 * values they leave in AppSettings. The tests move the slider, click or press Return, then read
 * the store back to see what was written. They rely on starting with nothing stored, because they
 * check the defaults before they write. The sandbox is therefore a fixture member, built anew by
 * GoogleTest for each test.
 */
#include "common/SettingsSandbox.h"
#include "common/TestApplication.h"
#include "project/AppInfo.h"
#include "project/AppSettings.h"
#include "welcome/GeneralSettingsView.h"
#include "welcome/OnboardingIntroView.h"
#include "welcome/SettingsView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

class SettingsAndOnboardingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("welcome_tests"); }

    // Declared first so that it is constructed before limitKey and before a test body creates a
    // view.
    test_support::SettingsSandbox sandbox;
    const QString limitKey = AppSettings::key(AppSettings::Key::resultSetMemorySizeLimitBytes);
};

TEST_F(SettingsAndOnboardingTest, SliderStoresWholeStepsBetweenItsBounds)
{
    SettingsView settings;
    EXPECT_EQ(settings.size(), QSize(540, 200));
    const auto *tabs = settings.findChild<QTabWidget *>(QStringLiteral("settings-tabs"));
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Limits"));

    // One step is 134217728 bytes (128 MiB), so the default of 536870912 bytes puts the slider at
    // 4.
    QSlider *slider = settings.general()->slider();
    QLabel *sentence = settings.general()->sentence();
    // With nothing stored the slider stands at 512 MiB and nothing is written.
    EXPECT_EQ(slider->value() * GeneralSettingsView::step, 536870912.0);
    EXPECT_EQ(sentence->text(),
              QStringLiteral("Result sets that contain <code>BLOB</code>s will be limited to not exceed 512 MB of memory."));
    EXPECT_FALSE(AppSettings::store()->contains(limitKey));

    // Starting from 4, this is a real change of value, which matters because a QSlider emits no
    // valueChanged when it is set to the value it already has.
    slider->setValue(slider->minimum());
    EXPECT_EQ(AppSettings::store()->value(limitKey).toDouble(), 134217728.0);
    EXPECT_TRUE(sentence->text().contains(QLatin1String("128 MB")));
    slider->setValue(slider->maximum());
    // 2147483648 is one more than a 32-bit int can hold, so the limit is read as a double, which
    // holds it exactly.
    EXPECT_EQ(AppSettings::store()->value(limitKey).toDouble(), 2147483648.0);
    EXPECT_TRUE(sentence->text().contains(QLatin1String("2 GB")));
    // The bounds are 1 and 16 steps, which gives 16 positions from 128 MB to 2 GB.
    EXPECT_EQ(slider->maximum() - slider->minimum() + 1, 16);
    slider->setValue(7);
    EXPECT_EQ(AppSettings::store()->value(limitKey).toDouble(), 7 * 134217728.0);
}

TEST_F(SettingsAndOnboardingTest, UnusableStoredBudgetShowsTheDefault)
{
    // None of these converts to a usable slider position. The sentence has to fall back to 512 MB
    // and the slider has to stay within its bounds.
    for (const double stored : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        AppSettings::setValue(AppSettings::Key::resultSetMemorySizeLimitBytes, stored);
        GeneralSettingsView view;
        EXPECT_TRUE(view.sentence()->text().contains(QLatin1String("512 MB"))) << stored;
        EXPECT_GE(view.slider()->value(), view.slider()->minimum());
        EXPECT_LE(view.slider()->value(), view.slider()->maximum());
    }
}

TEST_F(SettingsAndOnboardingTest, GetStartedStoresFalseAndReturnActsAsIt)
{
    // With nothing stored, the sheet is due to be shown.
    EXPECT_TRUE(OnboardingIntroView::shouldShow());
    {
        OnboardingIntroView sheet(AppInfo({{QStringLiteral("CFBundleName"), QStringLiteral("Pelorax")}}));
        EXPECT_EQ(sheet.size(), QSize(480, 520));
        EXPECT_EQ(sheet.findChild<QLabel *>(QStringLiteral("onboarding-title"))->text(), QStringLiteral("Pelorax for SQLite"));
        sheet.show();
        auto *button = sheet.findChild<QPushButton *>(QStringLiteral("onboarding-get-started"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isDefault());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_FALSE(OnboardingIntroView::shouldShow());
    }
    // The click above stored false. Setting true again makes the last check depend on the Return
    // key alone.
    AppSettings::setValue(AppSettings::Key::onBoardingShowPopover, true);
    OnboardingIntroView sheet(AppInfo({}));
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(OnboardingIntroView::shouldShow());
}

TEST_F(SettingsAndOnboardingTest, OnboardingNamesTheProgramAndGrowsItsIcon)
{
    // An AppInfo without entries makes the title and the notes use the placeholder name.
    OnboardingIntroView sheet(AppInfo({}));
    EXPECT_EQ(sheet.findChild<QLabel *>(QStringLiteral("onboarding-title"))->text(),
              QStringLiteral("<Unknown App Name> for SQLite"));
    bool namedInNotes = false;
    for (const QLabel *label : sheet.findChildren<QLabel *>())
        namedInNotes |= label->text().startsWith(QLatin1String("Use <Unknown App Name> to run SQL queries"));
    EXPECT_TRUE(namedInNotes);
    ASSERT_NE(sheet.findChild<QLabel *>(QStringLiteral("onboarding-icon")), nullptr) << "the build puts the icon beside the tests";
    // The icon waits at 0.8 until the sheet is shown, then reaches exactly 1.0 some time later, so
    // the end value is polled for.
    EXPECT_DOUBLE_EQ(sheet.appIconScale(), 0.8);
    sheet.show();
    EXPECT_TRUE(test_support::waitFor([&] { return sheet.appIconScale() == 1.0; }));
}

} // namespace
