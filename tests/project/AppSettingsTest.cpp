/*
 * Checks that stored application settings are read back under stable key strings and that unusable
 * values give way to defaults. Values are written through AppSettings::setValue and then read
 * through the typed getters, or through AppDatabaseServiceLimits for the result set memory limit.
 * The tests share one settings store, so the fixture empties it before each test; the default
 * checks depend on that empty start.
 */
#include "project/AppDatabaseServiceLimits.h"
#include "project/AppSettings.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

class AppSettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }
    // Without this, a value written by an earlier test would still be there when the next one
    // expects an absent key.
    void SetUp() override { AppSettings::store()->clear(); }

    documents_test::IsolatedSettings isolation;
};

TEST_F(AppSettingsTest, keysAreTheStoredStrings)
{
    using Key = AppSettings::Key;
    // These strings are what is on disk. Changing one makes values saved under the old string read
    // as absent, so the literals are spelled out here instead of being taken from the enum names.
    EXPECT_EQ(AppSettings::key(Key::onBoardingShowPopover), QStringLiteral("onboarding.popover.show"));
    EXPECT_EQ(AppSettings::key(Key::resultSetMemorySizeLimitBytes), QStringLiteral("db.resultset.memory.sizeLimit.bytes"));
    EXPECT_EQ(AppSettings::key(Key::featureFlagDontScrollEditorCursorLocationIntoView),
              QStringLiteral("flags.editor.scrollview.dont-scroll-cursor-into-view"));
    EXPECT_EQ(AppSettings::key(Key::welcomeWindowHide), QStringLiteral("ui.welcomeWindow.hide"));
    EXPECT_EQ(AppSettings::key(Key::editorWarnOnDestructiveStatements), QStringLiteral("editorWarnOnDestructiveStatements"));
    EXPECT_EQ(AppSettings::key(Key::editorErrorExecutionMode), QStringLiteral("editorErrorExecutionMode"));
}

TEST_F(AppSettingsTest, absentAndOutOfRangeValuesReadAsDefaults)
{
    EXPECT_TRUE(AppSettings::onBoardingShowPopover());
    EXPECT_FALSE(AppSettings::welcomeWindowHide());
    EXPECT_FALSE(AppSettings::dontScrollEditorCursorLocationIntoView());
    EXPECT_EQ(AppSettings::editorWarnOnDestructiveStatements(), AppSettings::runModeAlert);
    EXPECT_EQ(AppSettings::editorErrorExecutionMode(), 0);

    AppSettings::setValue(AppSettings::Key::onBoardingShowPopover, false);
    AppSettings::setValue(AppSettings::Key::welcomeWindowHide, true);
    AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, 0);
    AppSettings::setValue(AppSettings::Key::editorErrorExecutionMode, 1);
    EXPECT_FALSE(AppSettings::onBoardingShowPopover());
    EXPECT_TRUE(AppSettings::welcomeWindowHide());
    EXPECT_EQ(AppSettings::editorWarnOnDestructiveStatements(), AppSettings::runModeQuiet);
    EXPECT_EQ(AppSettings::editorErrorExecutionMode(), 1);

    // Neither number is a known mode. The fallback is the setting's own default, not the nearest
    // valid value: 7 reads as runModeAlert, and -1 reads as 0.
    AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, 7);
    AppSettings::setValue(AppSettings::Key::editorErrorExecutionMode, -1);
    EXPECT_EQ(AppSettings::editorWarnOnDestructiveStatements(), AppSettings::runModeAlert);
    EXPECT_EQ(AppSettings::editorErrorExecutionMode(), 0);
}

TEST_F(AppSettingsTest, memoryLimitRule)
{
    // 512 * 1024 * 1024 bytes, the limit in force when nothing usable is stored.
    const std::int64_t fallback = 536870912;
    // A number counts only above 1024: 1024.0 itself falls back, while 1025.7 is accepted and
    // loses its fraction to become 1025. The 9223372036854775808.0 row is 2^63, one past the
    // largest std::int64_t, so it has to be refused before any conversion to an integer.
    const struct {
        QVariant stored;
        std::int64_t limit;
    } cases[] = {
        {QVariant(), fallback},
        {1024.0, fallback},
        {-5.0, fallback},
        {1025.7, 1025},
        {268435456.0, 268435456},
        {QStringLiteral("lots"), fallback},
        {std::numeric_limits<double>::quiet_NaN(), fallback},
        // Out of the 64-bit range or not finite: an outside edit, read as unset.
        {1e30, fallback},
        {1e300, fallback},
        {9223372036854775808.0, fallback},
        {std::numeric_limits<double>::infinity(), fallback},
        {-std::numeric_limits<double>::infinity(), fallback},
        {QStringLiteral("inf"), fallback},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppDatabaseServiceLimits::limitForStoredValue(c.stored), c.limit) << c.stored.toString().toStdString();

    // The live provider reads the setting afresh on every call.
    const AppDatabaseServiceLimits limits;
    EXPECT_EQ(limits.resultSetMemorySizeLimit(), fallback);
    AppSettings::setValue(AppSettings::Key::resultSetMemorySizeLimitBytes, 134217728.0);
    EXPECT_EQ(limits.resultSetMemorySizeLimit(), 134217728);
    // Text that is no number brings back the fallback; the 134217728 read just before must not
    // linger.
    AppSettings::setValue(AppSettings::Key::resultSetMemorySizeLimitBytes, QStringLiteral("not a number"));
    EXPECT_EQ(limits.resultSetMemorySizeLimit(), fallback);
}
