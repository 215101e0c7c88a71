/*
 * Checks that the shortcut hints shown in an empty workbench agree with the File menu, and that
 * the placeholder's title and subtitle lay out properly. The first test installs the real file
 * commands into a menu bar of its own and compares their shortcuts with the hints, so changing one
 * side alone makes it fail. The second switches one placeholder between having a subtitle and
 * having none.
 */
#include "widgets/PlaceholderView.h"
#include "workbench/FileCommands.h"
#include "workbench/KeyboardShortcutPanel.h"
#include "workbench/WorkbenchPlaceholderView.h"

#include "project/AppInfo.h"
#include "project/MenuShortcuts.h"

#include "support/WorkbenchTestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class WorkbenchPlaceholderViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Matches the exact title among the direct entries of the File menu and does not descend into
    // submenus. Gives null when the menu or the entry is missing.
    static QAction *fileItem(QMenuBar &bar, const QString &title)
    {
        for (QAction *menu : bar.actions())
            if (menu->menu() && menu->text() == QStringLiteral("File"))
                for (QAction *action : menu->menu()->actions())
                    if (action->text() == title)
                        return action;
        return nullptr;
    }
};

TEST_F(WorkbenchPlaceholderViewTest, eachHintShowsTheShortcutOfTheMenuItemItNames)
{
    FakeHost host;
    QMenuBar bar;
    FileCommands::install(bar, nullptr, host);
    QAction *openProject = fileItem(bar, QStringLiteral("Open %1 Project…").arg(AppInfo::main().applicationName()));
    QAction *openDatabase = fileItem(bar, QStringLiteral("Open SQLite Database File in New Project…"));
    ASSERT_NE(openProject, nullptr);
    ASSERT_NE(openDatabase, nullptr);

    const QList<Shortcut> hints = KeyboardShortcutPanel::defaultShortcuts();
    ASSERT_EQ(hints.size(), 3);
    EXPECT_EQ(hints[0].name, QStringLiteral("Open %1 project").arg(AppInfo::main().applicationName()));
    EXPECT_EQ(hints[0].keys, openProject->shortcut());
    EXPECT_EQ(hints[1].name, QStringLiteral("Open SQLite database"));
    EXPECT_EQ(hints[1].keys, openDatabase->shortcut());
    EXPECT_EQ(hints[2].name, QStringLiteral("Import SQL file"));
    // This hint is compared with the shared shortcut constant, where the two above are compared
    // with menu items.
    EXPECT_EQ(hints[2].keys, MenuShortcuts::importSQLFile);

    // The keys as the desktop writes them.
    KeyboardShortcutPanel panel;
    QStringList keys;
    // The labels are collected in child order, so the rows must stand in the same order as the
    // hints.
    for (QLabel *label : panel.findChildren<QLabel *>(QStringLiteral("shortcut-keys")))
        keys.append(label->text());
    EXPECT_EQ(keys, (QStringList{"Ctrl+O", "Ctrl+Shift+O", "Ctrl+Alt+I"}));
}

TEST_F(WorkbenchPlaceholderViewTest, theSubtitleAndItsSpaceShowOnlyWhenGiven)
{
    WorkbenchPlaceholderView placeholder;
    placeholder.resize(800, 600);
    // isVisible() is false for any child of a hidden parent, so without this call the hidden
    // subtitle would prove nothing.
    placeholder.show();
    placeholder.setTexts("Title", std::nullopt);
    auto *subtitle = placeholder.findChild<QLabel *>(QStringLiteral("placeholder-subtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_FALSE(subtitle->isVisible());
    EXPECT_EQ(placeholder.subtitle(), std::nullopt);

    // One word of 300 letters has no space to break at, which puts the width limit to the test
    // even though wrapping is on.
    placeholder.setTexts(QString(300, QLatin1Char('w')), QStringLiteral("More"));
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_EQ(placeholder.subtitle(), QStringLiteral("More"));
    auto *title = placeholder.findChild<QLabel *>(QStringLiteral("placeholder-title"));
    EXPECT_LE(title->width(), PlaceholderView::titleMaxWidth);
    EXPECT_TRUE(title->wordWrap());
}

} // namespace
