/*
 * Checks how the panel treats the two kinds of folder: accepting "Shop.pelorax" closes it with
 * that package as the choice, while "Plain folder" is entered and chooses nothing.
 */
#include "app/ProjectOpenPanel.h"

#include "support/GuiTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProjectOpenPanelTest : public ::testing::Test
{
protected:
    // Widgets need the application object, so it has to exist before the first panel is built.
    static void SetUpTestSuite() { gui_test::ensureApplication(); }

    // GoogleTest builds a new fixture for each test, so both folders are made in a fresh temporary
    // directory.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("Shop.pelorax/data"));
        ASSERT_TRUE(QDir(folder.path()).mkpath("Plain folder"));
    }

    QTemporaryDir folder;
};

TEST_F(ProjectOpenPanelTest, openingAPackageChoosesItInsteadOfEnteringIt)
{
    ProjectOpenPanel panel(nullptr, folder.path());
    panel.show();
    panel.selectFile(folder.filePath("Shop.pelorax"));
    // What the Open button and the Return key do.
    QMetaObject::invokeMethod(&panel, "accept");

    EXPECT_EQ(panel.result(), QDialog::Accepted);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.chosenPackage(), QUrl::fromLocalFile(folder.filePath("Shop.pelorax")));
}

TEST_F(ProjectOpenPanelTest, anOrdinaryFolderIsEnteredAndChoosesNothing)
{
    ProjectOpenPanel panel(nullptr, folder.path());
    panel.show();
    panel.setDirectory(folder.filePath("Plain folder"));

    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(QDir(panel.directory()).dirName(), QStringLiteral("Plain folder"));
    EXPECT_EQ(panel.chosenPackage(), std::nullopt);
    panel.reject();
}

} // namespace
