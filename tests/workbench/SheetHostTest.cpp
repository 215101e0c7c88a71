/*
 * Checks how a project window's sheets follow its navigator. Setting a destination makes the
 * sidebar's sheet host open a dialog or change the content of the one already open; setting none,
 * or closing the dialog by hand, ends with no sheet and no destination. Table and trigger sheets
 * read from the active database, so openWindow sets one up over a real file. Some content is read
 * in the background, and those tests wait for a particular widget or state before checking. An
 * import can outlive its sheet and then reports on a warning bar.
 */
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/ProjectView.h"
#include "workbench/SheetHost.h"
#include "workbench/SheetPanel.h"
#include "workbench/SidebarView.h"

#include "execution/ImportView.h"
#include "execution/ImportViewModel.h"
#include "execution/TableResultView.h"
#include "execution/TableResultViewModel.h"
#include "project/CurrentDatabase.h"
#include "project/SheetNavigator.h"
#include "project/WarningBar.h"
#include "schema/DatabaseAddFormView.h"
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

    // Uses the name both as the file name in the session's folder and as the display name. The
    // file itself isn't created here, so only shop.sqlite, written by openWindow, has tables to
    // show.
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
        // The list starts with one entry and the loop begins at 1, so 14 gives shop.sqlite and
        // other1 to other13. A count below 1 would still give one database.
        DatabaseList databases{databaseAt("shop.sqlite")};
        for (int i = 1; i < count; ++i)
            databases.append(databaseAt(QStringLiteral("other%1.sqlite").arg(i)));
        ProjectWindow *window = session.openWindow(std::make_shared<Project>(databases));
        window->currentDatabase().setActiveDatabase(databases.first());
        return window;
    }

    // Asks the host afresh each time and returns null while no sheet is open. A kept pointer may
    // be out of date once the destination changes.
    static QDialog *sheet(ProjectWindow *window) { return window->projectView().sidebar().sheetHost().sheet(); }

    Session session;
};

TEST_F(SheetHostTest, theAddFormGivesWayToTheLimitNoticeAtFifteenDatabases)
{
    // The two sides of the limit: with 14 databases there is room for one more, with 15 there is
    // none.
    for (const int count : {14, 15}) {
        SCOPED_TRACE(count);
        ProjectWindow *window = openWindow(count);
        window->sheetNavigator().setSheetDestination(Destination::showAddDatabaseForm());
        QDialog *dialog = sheet(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), window);
        // Only at 15 may the notice be there; at 14 its absence means the form is shown.
        EXPECT_EQ(dialog->findChild<DatabaseListLimit *>() != nullptr, count == 15);
        // The minimum width belongs to the form, so it isn't asked of the notice.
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
    // SQLite stores the statement without its closing semicolon, so the text ends in END although
    // the script had "END;".
    EXPECT_EQ(text->toPlainText(),
              QStringLiteral("CREATE TRIGGER keep AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.a); END"));
    EXPECT_EQ(sheet(window)->size(), QSize(SheetHost::triggerSheetWidth, SheetHost::triggerSheetHeight));

    // A trigger without stored SQL gets a notice and the Close button.
    window->sheetNavigator().setSheetDestination(Destination::showTriggerSQL("no such trigger"));
    // The sheet of the first trigger may still be up, so waiting for just any sheet could succeed
    // too early. The wait is for the widget that stands for missing SQL.
    ASSERT_TRUE(waitFor([&] { return sheet(window) && sheet(window)->findChild<QWidget *>("trigger-sql-missing"); }));
    EXPECT_EQ(sheet(window)->findChild<QPlainTextEdit *>(QStringLiteral("trigger-sql")), nullptr);
    ASSERT_NE(sheet(window)->findChild<QPushButton *>(QStringLiteral("trigger-sql-close")), nullptr);
}

TEST_F(SheetHostTest, aDestinationWithoutContentShowsNothingAndIsReset)
{
    ProjectWindow *window = openWindow();
    SheetNavigator &navigator = window->sheetNavigator();

    // This destination has no sheet to show. It must not stay set, or the navigator would name a
    // sheet that isn't there.
    navigator.setSheetDestination(Destination::populateTableView());
    EXPECT_EQ(navigator.sheetDestination(), Destination::none());
    EXPECT_EQ(sheet(window), nullptr);

    // The table t does exist in the file, so it is the lack of an active database that leaves this
    // destination without content.
    window->currentDatabase().setActiveDatabase(nullptr);
    navigator.setSheetDestination(Destination::standaloneQueryResult("t"));
    EXPECT_EQ(navigator.sheetDestination(), Destination::none());
    EXPECT_EQ(sheet(window), nullptr);
}

TEST_F(SheetHostTest, everySheetClosesWithEscapeAndWithItsButtonAndResetsTheDestination)
{
    // With fifteen databases the add destination brings up the limit notice, which closes with
    // Close. The edit destination still shows a form with its own Cancel button, so the loop meets
    // both kinds.
    ProjectWindow *window = openWindow(15);
    SheetNavigator &navigator = window->sheetNavigator();
    const auto database = window->document().project()->databases().first();
    const Destination destinations[] = {
        Destination::standaloneQueryResult("t"), Destination::showTriggerSQL("keep"),
        Destination::showEditDatabaseForm(database), Destination::showAddDatabaseForm(), Destination::importData()};
    // Every destination is opened twice, first to be closed with Escape and then with its button.
    for (const bool escape : {true, false}) {
        for (const Destination &destination : destinations) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(destination.kind)).arg(escape).toStdString());
            navigator.setSheetDestination(destination);
            // The sheet's own button that closes it: "Close", or "Cancel" on
            // the import sheet; the table's content shows it once read.
            const auto closingButtons = [&] {
                // Collected anew at each call, since the content may be replaced while the test
                // waits. Hidden buttons are left out because a user couldn't press them.
                QList<QPushButton *> found;
                if (QDialog *dialog = sheet(window)) {
                    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                        if (button->isVisible()
                            && (button->text() == QStringLiteral("Close") || button->text() == QStringLiteral("Cancel")))
                            found << button;
                    }
                }
                return found;
            };
            // Waiting for a closing button also makes sure that content loaded later has arrived
            // before the sheet is closed.
            ASSERT_TRUE(waitFor([&] { return sheet(window) && sheet(window)->isVisible() && !closingButtons().isEmpty(); }));
            QDialog *dialog = sheet(window);
            if (escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("form-cancel"))) {
                // The connection forms close with their Cancel button.
                EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
                // Handled apart from the generic search, because this button is known by its
                // object name.
                cancel->click();
            } else {
                const auto buttons = closingButtons();
                // One visible closing button and no more: a second would leave it open which one
                // the user is meant to press.
                ASSERT_EQ(buttons.size(), 1);
                EXPECT_EQ(buttons.first()->text(),
                          destination.kind == SheetNavigator::Kind::importData ? QStringLiteral("Cancel")
                                                                               : QStringLiteral("Close"));
                buttons.first()->click();
            }
            // Checked before the event loop runs again, so the reset has to happen during the
            // closing itself.
            EXPECT_EQ(navigator.sheetDestination(), Destination::none());
            EXPECT_EQ(sheet(window), nullptr);
            // Lets whatever the closed sheet has queued run before the next destination is set.
            drainEvents();
        }
    }
}

TEST_F(SheetHostTest, aTableNameShowsThatTableOfTheActiveDatabaseAndATriggerReplacesIt)
{
    ProjectWindow *window = openWindow();
    // Adds two rows to the table that openWindow put into the file, so the table sheet has
    // something to read.
    createDatabase(session.path("shop.sqlite"), "INSERT INTO t VALUES (1), (2);");
    SheetNavigator &navigator = window->sheetNavigator();
    navigator.setSheetDestination(Destination::standaloneQueryResult("t"));
    ASSERT_NE(sheet(window), nullptr);
    QDialog *dialog = sheet(window);
    auto *table = dialog->findChild<TableResultView *>();
    ASSERT_NE(table, nullptr);
    // The table is read in the background; until that is done, a missing error message would mean
    // nothing.
    ASSERT_TRUE(waitFor([&] { return table->viewModel()->loading() == TableResultViewModel::LoadingStatus::done; }));
    EXPECT_EQ(table->viewModel()->tableName(), QStringLiteral("t"));
    EXPECT_FALSE(table->viewModel()->errorMessage().has_value());
    EXPECT_GE(dialog->width(), TableResultView::minimumContentSize.width());
    EXPECT_GE(dialog->height(), TableResultView::minimumContentSize.height());

    navigator.setSheetDestination(Destination::showTriggerSQL("keep"));
    // Searches the dialog kept from before, so the wait only succeeds if the trigger's SQL arrives
    // in that same dialog.
    ASSERT_TRUE(waitFor([&] { return dialog->findChild<QPlainTextEdit *>(QStringLiteral("trigger-sql")) != nullptr; }));
    EXPECT_EQ(sheet(window), dialog);
    // The table view has to be gone and not just covered by the new content.
    EXPECT_EQ(dialog->findChild<TableResultView *>(), nullptr);
}

TEST_F(SheetHostTest, anImportWhoseSheetWasClosedEndsOnTheWarningBar)
{
    ProjectWindow *window = openWindow();
    WarningBar bar;
    // Puts a bar of the test's own in place, so the message is seen without looking for a
    // workbench.
    window->projectView().sidebar().sheetHost().setWarningBar(&bar);
    window->sheetNavigator().setSheetDestination(Destination::importData());
    auto *import = sheet(window)->findChild<ImportView *>();
    ASSERT_NE(import, nullptr);
    QFile file(session.path("rows.sql"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("INSERT INTO t VALUES (1);");
    // Closing writes the buffered text to disk; otherwise the import could read an empty file.
    file.close();
    ASSERT_TRUE(import->viewModel()->chooseFiles({QUrl::fromLocalFile(file.fileName())}));
    import->viewModel()->runImport();
    // Closes the sheet straight after the start, with no turn of the event loop between, so the
    // outcome can no longer be shown on the sheet.
    window->sheetNavigator().setSheetDestination(Destination::none());
    EXPECT_EQ(sheet(window), nullptr);
    // Here show() is a question, not a command: it tells whether the bar has something to display.
    ASSERT_TRUE(waitFor([&] { return bar.show(); }));
    // Only the beginning is compared, because the measured time that follows differs from run to
    // run.
    EXPECT_TRUE(bar.message().startsWith(QStringLiteral("Successfully executed the SQL statements. Execution took: ")));
}

// In a project window, the bar is the one of the workbench on show.
TEST_F(SheetHostTest, theWindowsSheetsUseTheWarningBarOfTheWorkbenchOnShow)
{
    ProjectWindow *window = openWindow(2);
    SheetHost &host = window->projectView().sidebar().sheetHost();
    // Looks up the frame at every call, because another database brings another frame. It returns
    // null when the window has none.
    const auto shownBar = [window]() -> WarningBar * {
        auto *frame = window->findChild<DatabaseWorkbenchParentView *>();
        return frame ? &frame->warningBar() : nullptr;
    };
    ASSERT_NE(shownBar(), nullptr);
    EXPECT_EQ(host.warningBar(), shownBar());
    // Kept only to be compared by address with the later bar; it isn't dereferenced after the
    // switch.
    WarningBar *first = shownBar();
    window->currentDatabase().setActiveDatabase(window->document().project()->databases().at(1));
    // Lets the work queued by the change of database run before the frame is looked up again.
    drainEvents();
    ASSERT_NE(shownBar(), nullptr);
    // A different bar proves that the workbench really changed. Without this, the next check would
    // also hold if nothing had happened.
    EXPECT_NE(shownBar(), first);
    EXPECT_EQ(host.warningBar(), shownBar());
}

TEST_F(SheetHostTest, settingNoneClosesTheSheetAndANewDestinationReplacesItsContent)
{
    ProjectWindow *window = openWindow();
    SheetNavigator &navigator = window->sheetNavigator();
    navigator.setSheetDestination(Destination::importData());
    QDialog *dialog = sheet(window);
    ASSERT_NE(dialog, nullptr);

    EXPECT_NE(dialog->findChild<ImportView *>(), nullptr);

    navigator.setSheetDestination(Destination::showAddDatabaseForm());
    // The dialog itself is kept and only its content is exchanged, so the user sees no sheet close
    // and open again.
    EXPECT_EQ(sheet(window), dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The add form isn't wrapped in a SheetPanel, so none may be left over from the import either.
    EXPECT_EQ(dialog->findChildren<SheetPanel *>().size(), 0);
    EXPECT_EQ(dialog->findChildren<DatabaseAddFormView *>().size(), 1);
    EXPECT_EQ(dialog->findChild<ImportView *>(), nullptr);

    // Setting none from outside must take the dialog away just as a button or Escape does.
    navigator.setSheetDestination(Destination::none());
    EXPECT_EQ(sheet(window), nullptr);
}

} // namespace
