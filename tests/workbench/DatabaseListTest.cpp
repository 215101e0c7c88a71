/*
 * Drives the sidebar of a project window through its widgets and checks which database is
 * selected, sorted, added or removed. Each test builds a project with projectOf, opens a window on
 * it through the fixture's Session and then compares the list widget, the list model and the
 * window's current database, which have to agree. Changes are made from either side, the widgets
 * or the project and model, and read back on the other. Work the window puts off to a later turn
 * of the event loop is checked after drainEvents().
 */
#include "workbench/DatabaseListToolbarBottom.h"
#include "workbench/DatabaseListView.h"

#include "project/CurrentDatabase.h"
#include "project/SheetNavigator.h"

#include "support/DatabaseListTestSupport.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class DatabaseListTest : public ::testing::Test
{
protected:
    // Qt widgets need an application object before the first of them is constructed, so this runs
    // once, ahead of the first fixture.
    static void SetUpTestSuite() { ensureApplication(); }

    // gtest constructs the fixture anew for each test, which is why the removal test can compare
    // the host's whole list of confirmations with a single question.
    Session session;
};

// A window opens with a selection only if there is no choice to make: 0, 1 and 2 databases give
// none, the one, and none.
TEST_F(DatabaseListTest, exactlyOneDatabaseIsSelectedWhenTheWindowOpens)
{
    for (const QStringList &databases : {QStringList{}, QStringList{"shop"}, QStringList{"a", "b"}}) {
        SCOPED_TRACE(databases.join(',').toStdString());
        const auto project = projectOf(session, databases);
        ProjectWindow *window = session.openWindow(project);
        const bool selected = databases.size() == 1;
        const auto &active = window->currentDatabase().activeDatabase();
        EXPECT_EQ(active != nullptr, selected);
        EXPECT_EQ(sidebar(window).listModel().selectedDatabase().has_value(), selected);
        if (selected) {
            EXPECT_EQ(active, project->databases().first());
            EXPECT_EQ(sidebar(window).databaseList().currentRow(), 0);
            // The project view and the list model hold the selection as an id string, while the
            // current database is a pointer, so the comparison goes through the id.
            EXPECT_EQ(window->projectView().selectedDatabase(), active->databaseContext()->id().uuidString());
        }
        window->close();
        drainEvents();
    }
}

TEST_F(DatabaseListTest, theSelectionMakesTheCurrentDatabase)
{
    const auto project = projectOf(session, {"a", "b", "c"});
    ProjectWindow *window = session.openWindow(project);
    QListWidget &list = sidebar(window).databaseList();
    DatabaseListModel &model = sidebar(window).listModel();

    list.setCurrentRow(1);
    EXPECT_EQ(window->currentDatabase().activeDatabase(), project->databases().at(1));
    EXPECT_EQ(model.selectedDatabase(), project->databases().at(1)->databaseContext()->id().uuidString());
    // Upper-case 8-4-4-4-12.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-([0-9A-F]{4}-){3}[0-9A-F]{12}$"))
                    .match(*model.selectedDatabase())
                    .hasMatch());

    // Clearing the rows must also clear the current database; it does not stay on the last one
    // chosen.
    list.clearSelection();
    EXPECT_EQ(window->currentDatabase().activeDatabase(), nullptr);
    EXPECT_FALSE(model.selectedDatabase());

    // An id that none of the project's databases has. The current database is already null here
    // and has to stay null.
    model.setSelectedDatabase(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(window->currentDatabase().activeDatabase(), nullptr);

    // The opposite direction: setting the id on the model moves the row and changes the current
    // database.
    model.setSelectedDatabase(project->databases().at(2)->databaseContext()->id().uuidString());
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(window->currentDatabase().activeDatabase(), project->databases().at(2));
}

TEST_F(DatabaseListTest, theSortMenuOrdersByNameStablyAndCaseSensitively)
{
    const auto project = projectOf(session, {"b"});
    ProjectWindow *window = session.openWindow(project);
    DatabaseListToolbarBottom &toolbar = sidebar(window).toolbar();
    // isVisibleTo() tells whether the button is hidden relative to the window, whatever the state
    // of the window itself. A single database leaves nothing to sort.
    EXPECT_FALSE(toolbar.sortButton()->isVisibleTo(window));

    const auto second = projectOf(session, {"Z", "a", "b"});
    // The project grows while its window is open, so the toolbar has to follow the change. The
    // list becomes "b", "Z", "a", "b", with one name twice to test stability.
    project->modifyDatabases([&](DatabaseList &list) { list.append(second->databases()); });
    ASSERT_TRUE(toolbar.sortButton()->isVisibleTo(window));
    // Both entries have the same text, so they are told apart by position: 0 sorts ascending, 1
    // descending.
    const QList<QAction *> items = toolbar.sortButton()->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("By name"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("By name"));
    EXPECT_FALSE(items.at(0)->isEnabled());
    EXPECT_TRUE(items.at(1)->isEnabled());
    // The project keeps its stored order until an order is chosen.
    EXPECT_EQ(names(*project), (QStringList{"b", "Z", "a", "b"}));
    // The two databases named "b" can't be distinguished by name after sorting, so their pointers
    // are kept.
    const auto firstB = project->databases().at(0);
    const auto secondB = project->databases().at(3);

    QListWidget &list = sidebar(window).databaseList();
    list.setCurrentRow(2); // "a"
    const auto selected = window->currentDatabase().activeDatabase();

    // Created after the append above, so that only the sorting is counted.
    ProjectChangeCounter changes;
    items.at(1)->trigger();
    // Upper case sorts before lower case, so "Z" comes last in descending order; ignoring case
    // would put it first. The equal names keep their order, firstB before secondB, so descending
    // is not simply the ascending list reversed.
    EXPECT_EQ(names(*project), (QStringList{"b", "b", "a", "Z"}));
    EXPECT_EQ(project->databases().at(0), firstB);
    EXPECT_EQ(project->databases().at(1), secondB);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(items.at(0)->isEnabled());
    EXPECT_FALSE(items.at(1)->isEnabled());
    EXPECT_EQ(window->currentDatabase().activeDatabase(), selected);
    EXPECT_EQ(list.currentRow(), 2);

    items.at(0)->trigger();
    EXPECT_EQ(names(*project), (QStringList{"Z", "a", "b", "b"}));
    EXPECT_EQ(project->databases().at(2), firstB);
    EXPECT_EQ(changes.count, 2);

    // An order the list already has changes nothing.
    project->setDatabases({project->databases().at(3), project->databases().at(0)}); // "b", "Z"
    // setDatabases() above is a change of its own, so the counter starts again. "b", "Z" is
    // already in descending order.
    changes.count = 0;
    items.at(1)->trigger();
    EXPECT_EQ(names(*project), (QStringList{"b", "Z"}));
    EXPECT_EQ(changes.count, 0);
}

TEST_F(DatabaseListTest, theAddButtonOpensTheFormBelowTheLimit)
{
    // 14 and 15 lie on either side of the limit. At 15 the button is disabled, click() has no
    // effect and no sheet is requested.
    for (const int count : {14, 15}) {
        SCOPED_TRACE(count);
        QStringList databaseNames;
        for (int i = 0; i < count; ++i)
            databaseNames.append(QStringLiteral("db %1").arg(i));
        ProjectWindow *window = session.openWindow(projectOf(session, databaseNames));
        QToolButton *add = sidebar(window).toolbar().addButton();
        EXPECT_EQ(add->accessibleName(), QStringLiteral("Add Database"));
        EXPECT_EQ(add->isEnabled(), count < 15);
        add->click();
        EXPECT_EQ(window->sheetNavigator().sheetDestination().kind,
                  count < 15 ? SheetNavigator::Kind::showAddDatabaseForm : SheetNavigator::Kind::none);
        window->close();
        drainEvents();
    }
}

TEST_F(DatabaseListTest, removingAsksFirstAndKeepsTheFile)
{
    const auto project = projectOf(session, {"only"});
    // Read before the removal, because afterwards the project has no database left to ask for its
    // path.
    const QString file = project->databases().first()->databaseContext()->fileURL()->toLocalFile();
    ProjectWindow *window = session.openWindow(project);
    QToolButton *remove = sidebar(window).toolbar().removeButton();
    EXPECT_EQ(remove->accessibleName(), QStringLiteral("Remove Database"));
    ASSERT_TRUE(remove->isEnabled());
    const QString question = QStringLiteral(
        "This removes the database from the list. The database file will not be deleted.|Remove the database?");

    // Cancelled: nothing changes.
    remove->click();
    EXPECT_EQ(session.host.confirmations, QStringList{question});
    session.host.pendingConfirmation = nullptr;
    drainEvents();
    EXPECT_EQ(project->databases().size(), 1);
    EXPECT_NE(window->currentDatabase().activeDatabase(), nullptr);

    ProjectChangeCounter changes;
    session.host.confirmAnswer = true;
    remove->click();
    // The selection goes first and the database later: right after the click nothing is current,
    // yet the project still lists its one entry until the events have run.
    EXPECT_FALSE(sidebar(window).listModel().selectedDatabase());
    EXPECT_EQ(window->currentDatabase().activeDatabase(), nullptr);
    EXPECT_EQ(project->databases().size(), 1); // on the next turn
    drainEvents();
    EXPECT_TRUE(project->databases().isEmpty());
    EXPECT_EQ(sidebar(window).databaseList().count(), 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    // Nothing is selected any more, so there is nothing to remove.
    EXPECT_FALSE(remove->isEnabled());
}

} // namespace
