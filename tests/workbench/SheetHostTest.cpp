#include "workbench/ProjectView.h"
#include "workbench/SheetHost.h"
#include "workbench/SheetPanel.h"
#include "workbench/SidebarView.h"

#include "project/CurrentDatabase.h"
#include "schema/DatabaseAddFormView.h"
#include "project/SheetNavigator.h"
#include "widgets/DatabaseListLimit.h"

#include "support/WorkbenchTestSupport.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace workbench_test;
using Destination = SheetNavigator::Destination;

namespace {

class SheetHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    std::shared_ptr<Database> databaseAt(const QString &name)
    {
        return std::make_shared<Database>(std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(session.path(name)), name, DatabaseID::create(), ConnectionConfiguration{},
            DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope));
    }

    // A window whose project holds `count` databases, the first one active
    // (a real file holding a trigger).
    ProjectWindow *openWindow(int count = 1)
    {
        createDatabase(session.path("shop.sqlite"),
                       "CREATE TABLE t(a); CREATE TABLE log(a);"
                       "CREATE TRIGGER keep AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.a); END;");
        DatabaseList databases{databaseAt("shop.sqlite")};
        for (int i = 1; i < count; ++i)
            databases.append(databaseAt(QStringLiteral("other%1.sqlite").arg(i)));
        ProjectWindow *window = session.openWindow(std::make_shared<Project>(databases));
        window->currentDatabase().setActiveDatabase(databases.first());
        return window;
    }

    static QDialog *sheet(ProjectWindow *window) { return window->projectView().sidebar().sheetHost().sheet(); }

    Session session;
};

TEST_F(SheetHostTest, theAddFormGivesWayToTheLimitNoticeAtFifteenDatabases)
{
    for (const int count : {14, 15}) {
        SCOPED_TRACE(count);
        ProjectWindow *window = openWindow(count);
        window->sheetNavigator().setSheetDestination(Destination::showAddDatabaseForm());
        QDialog *dialog = sheet(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), window);
        EXPECT_EQ(dialog->findChild<DatabaseListLimit *>() != nullptr, count == 15);
        if (count == 14) {
            EXPECT_GE(dialog->minimumWidth(), SheetHost::formMinimumWidth);
        }
        window->close();
        drainEvents();
    }
}

TEST_F(SheetHostTest, theTriggerSheetShowsItsSqlReadOnly)
{
    ProjectWindow *window = openWindow();
    window->sheetNavigator().setSheetDestination(Destination::showTriggerSQL("keep"));
    ASSERT_TRUE(waitFor([&] { return sheet(window) != nullptr; }));
    auto *text = sheet(window)->findChild<QPlainTextEdit *>(QStringLiteral("trigger-sql"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(),
              QStringLiteral("CREATE TRIGGER keep AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.a); END"));
    EXPECT_EQ(sheet(window)->size(), QSize(SheetHost::triggerSheetWidth, SheetHost::triggerSheetHeight));

    // A trigger without stored SQL gets a notice and the Close button.
    window->sheetNavigator().setSheetDestination(Destination::showTriggerSQL("no such trigger"));
    ASSERT_TRUE(waitFor([&] { return sheet(window) && sheet(window)->findChild<QWidget *>("trigger-sql-missing"); }));
    EXPECT_EQ(sheet(window)->findChild<QPlainTextEdit *>(QStringLiteral("trigger-sql")), nullptr);
    ASSERT_NE(sheet(window)->findChild<QPushButton *>(QStringLiteral("trigger-sql-close")), nullptr);
}

TEST_F(SheetHostTest, aDestinationWithoutContentShowsNothingAndIsReset)
{
    ProjectWindow *window = openWindow();
    SheetNavigator &navigator = window->sheetNavigator();

    navigator.setSheetDestination(Destination::populateTableView());
    EXPECT_EQ(navigator.sheetDestination(), Destination::none());
    EXPECT_EQ(sheet(window), nullptr);

    window->currentDatabase().setActiveDatabase(nullptr);
    navigator.setSheetDestination(Destination::standaloneQueryResult("t"));
    EXPECT_EQ(navigator.sheetDestination(), Destination::none());
    EXPECT_EQ(sheet(window), nullptr);
}

TEST_F(SheetHostTest, everySheetClosesWithEscapeAndWithItsButtonAndResetsTheDestination)
{
    ProjectWindow *window = openWindow(15);
    SheetNavigator &navigator = window->sheetNavigator();
    const auto database = window->document().project()->databases().first();
    const Destination destinations[] = {
        Destination::standaloneQueryResult("t"), Destination::showTriggerSQL("keep"),
        Destination::showEditDatabaseForm(database), Destination::showAddDatabaseForm(), Destination::importData()};
    for (const bool escape : {true, false}) {
        for (const Destination &destination : destinations) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(destination.kind)).arg(escape).toStdString());
            navigator.setSheetDestination(destination);
            ASSERT_TRUE(waitFor([&] { return sheet(window) && sheet(window)->isVisible(); }));
            QDialog *dialog = sheet(window);
            if (escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("form-cancel"))) {
                // The connection forms close with their Cancel button.
                EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
                cancel->click();
            } else {
                const auto buttons = dialog->findChildren<QPushButton *>();
                ASSERT_EQ(buttons.size(), 1);
                EXPECT_EQ(buttons.first()->text(), QStringLiteral("Close"));
                buttons.first()->click();
            }
            EXPECT_EQ(navigator.sheetDestination(), Destination::none());
            EXPECT_EQ(sheet(window), nullptr);
            drainEvents();
        }
    }
}

TEST_F(SheetHostTest, settingNoneClosesTheSheetAndANewDestinationReplacesItsContent)
{
    ProjectWindow *window = openWindow();
    SheetNavigator &navigator = window->sheetNavigator();
    navigator.setSheetDestination(Destination::importData());
    QDialog *dialog = sheet(window);
    ASSERT_NE(dialog, nullptr);

    navigator.setSheetDestination(Destination::showAddDatabaseForm());
    EXPECT_EQ(sheet(window), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChildren<SheetPanel *>().size(), 0);
    EXPECT_EQ(dialog->findChildren<DatabaseAddFormView *>().size(), 1);

    navigator.setSheetDestination(Destination::none());
    EXPECT_EQ(sheet(window), nullptr);
}

} // namespace
