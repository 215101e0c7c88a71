/*
 * Checks that the settings panel writes its switches into a shared form model and shows the
 * matching lock symbol, tooltips and help. The fixture builds one panel on one add-mode model, so
 * a click on a switch can be read back through the model's connectionConfig. The help test drives
 * a popover through enter and leave events sent straight to the widgets. There the order matters:
 * the pointer leaves the symbol, enters the popover, and only then is the close delay waited out.
 */
#include "schema/DatabaseConnectionSettings.h"
#include "schema/DatabaseFormViewModel.h"
#include "schema/HelpPopoverIcon.h"

#include "common/TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>

#include <QTest>

#include <gtest/gtest.h>

namespace {

class DatabaseConnectionSettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("DatabaseConnectionSettingsTest"); }

    // The panel is built on this model, so the model is declared first: it exists before the panel
    // and is destroyed after it.
    DatabaseFormViewModel model{DatabaseFormMode::add};
    DatabaseConnectionSettings settings{model};
};

TEST_F(DatabaseConnectionSettingsTest, theSwitchesStoreTheirValues)
{
    const struct {
        QCheckBox *toggle;
        const char *text;
        // A pointer to member lets one loop read a different flag of the configuration for each
        // switch.
        bool ConnectionConfiguration::*member;
        // False marks a switch worded as the opposite of its flag. For "Disable trusted schema" a
        // stored false shows as checked, and a click unchecks it and stores true.
        bool shownAsValue;
    } cases[] = {
        {settings.readOnly(), "Open the database in read-only mode", &ConnectionConfiguration::connectionIsReadOnly,
         true},
        {settings.foreignKeys(), "Enable Foreign Keys", &ConnectionConfiguration::enableForeignKeys, true},
        {settings.defensiveMode(), "Enable defensive mode", &ConnectionConfiguration::enableDefensiveMode, true},
        {settings.disableTrustedSchema(), "Disable trusted schema", &ConnectionConfiguration::trustedSchema, false},
        {settings.gatherStatistics(), "Gather statistics", &ConnectionConfiguration::gatherStatistics, true},
    };
    for (const auto &entry : cases) {
        EXPECT_EQ(entry.toggle->text(), QString::fromUtf8(entry.text));
        // Copied before the click, because both expectations after it compare with the old value.
        const bool stored = model.connectionConfig().*entry.member;
        EXPECT_EQ(entry.toggle->isChecked(), entry.shownAsValue ? stored : !stored) << entry.text;
        entry.toggle->click();
        EXPECT_EQ(model.connectionConfig().*entry.member, !stored) << entry.text;
        EXPECT_EQ(entry.toggle->isChecked(), entry.shownAsValue ? !stored : stored) << entry.text;
    }
    // Trusted schema is off for a new connection, so its switch starts on;
    // switching it off trusts the schema.
    EXPECT_TRUE(model.connectionConfig().trustedSchema);
    // The gather statistics switch was turned off above, yet the limit keeps its number: the
    // switch changes only its own flag.
    EXPECT_EQ(model.connectionConfig().analysisLimit, 1000);
}

TEST_F(DatabaseConnectionSettingsTest, theLockFollowsReadOnlyModeWhichHasATooltipButNoHelp)
{
    EXPECT_EQ(settings.lockSymbol(), QStringLiteral("lock.open"));
    settings.readOnly()->click();
    EXPECT_EQ(settings.lockSymbol(), QStringLiteral("lock"));
    EXPECT_EQ(settings.readOnly()->toolTip(), QStringLiteral("This can be changed later"));
    // A null result is how the panel reports that a switch has no help icon, so callers have to
    // test for it.
    EXPECT_EQ(settings.help(settings.readOnly()), nullptr);
    EXPECT_EQ(settings.foreignKeys()->toolTip(),
              QStringLiteral("Runs \"PRAGMA foreign_keys = ON;\" after establishing the connection"));
    EXPECT_EQ(settings.gatherStatistics()->toolTip(),
              QStringLiteral("Run \"PRAGMA optimize;\" on close with analysis_limit=1000 applied"));
}

TEST_F(DatabaseConnectionSettingsTest, helpOpensWhileThePointerRestsOnTheQuestionMark)
{
    HelpPopoverIcon *help = settings.help(settings.defensiveMode());
    ASSERT_NE(help, nullptr);
    settings.show();
    // The event is made by hand and sent directly, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(help, &enter);
    ASSERT_NE(help->popover(), nullptr);
    const QString html = help->popover()->text();
    EXPECT_TRUE(html.contains(QStringLiteral("<code>SQLITE_DBCONFIG_DEFENSIVE</code>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br>* The <code>PRAGMA writable_schema=ON</code> statement.")));
    // The pointer leaves the symbol for the popover: it stays, with its links.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(help, &leave);
    // A QPointer turns null if the label is deleted, so the later checks cannot reach a popover
    // that has gone.
    QPointer<QLabel> popover = help->popover();
    ASSERT_NE(popover, nullptr);
    QEnterEvent enterPopover(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(popover, &enterPopover);
    // Twice the delay is long enough for a close started by the leave event to have happened, had
    // entering the popover not prevented it.
    QTest::qWait(HelpPopoverIcon::closeDelayMs * 2);
    ASSERT_NE(help->popover(), nullptr);
    EXPECT_TRUE(popover->openExternalLinks());
    // Leaving the popover closes it.
    QEvent leavePopover(QEvent::Leave);
    QApplication::sendEvent(popover, &leavePopover);
    // Closing is delayed as well, so the test polls for it, for up to five seconds, instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->popover() == nullptr; }, 5000));

    const QString foreignKeys = settings.help(settings.foreignKeys())->helpText();
    EXPECT_TRUE(HelpPopoverIcon::toHtml(foreignKeys)
                    .contains(QStringLiteral("<a href=\"") + DatabaseConnectionSettings::foreignKeysDocumentation
                              + QStringLiteral("\">Enabling Foreign Key Support</a>")));
}

} // namespace
