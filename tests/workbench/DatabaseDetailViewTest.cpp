/*
 * Checks the detail area of a database, first alone and then inside the sidebar of a project
 * window. The toolbar selection decides which pane is shown: 0 the entity list, 1 the database
 * properties. In the sidebar, the area appears once the selected database proves valid, survives a
 * change to another valid one and goes away for a file that cannot be opened. These changes arrive
 * asynchronously, so the second test waits for them.
 */
#include "workbench/DatabaseDetailView.h"
#include "workbench/DetailToolbarTop.h"

#include "project/CurrentDatabase.h"
#include "schema/EntityListView.h"
#include "statistics/DatabaseInformationView.h"
#include "statistics/FactsFormView.h"

#include "support/DatabaseListTestSupport.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class DatabaseDetailViewTest : public ::testing::Test
{
protected:
    // Runs before the first fixture is constructed, so the application exists by the time the
    // Session member is built.
    static void SetUpTestSuite() { ensureApplication(); }

    Session session;
};

TEST_F(DatabaseDetailViewTest, theToolbarSwitchesPanesWithItsShortcuts)
{
    DatabaseDetailView detail(databaseEntry(session.path("a.sqlite"), QStringLiteral("a")));
    DetailToolbarTop &toolbar = detail.toolbar();
    EXPECT_EQ(toolbar.button(0)->toolTip(), QStringLiteral("Tables, Indexes, Triggers, Views Ctrl+Shift+1"));
    EXPECT_EQ(toolbar.button(1)->toolTip(), QStringLiteral("Database properties Ctrl+Shift+2"));
    EXPECT_GE(detail.minimumHeight(), 300);
    detail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));
    detail.activateWindow();

    struct Step
    {
        Qt::Key key;
        int selection;
        const char *pane;
    };
    // The first shortcut comes twice in a row to show that repeating it keeps the pane instead of
    // switching back.
    const Step steps[] = {
        {Qt::Key_2, 1, "detail-database-properties"},
        {Qt::Key_2, 1, "detail-database-properties"},
        {Qt::Key_1, 0, "detail-entity-list"},
    };
    for (const Step &step : steps) {
        QTest::keyClick(&detail, step.key, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(toolbar.selection(), step.selection);
        EXPECT_EQ(detail.pane()->objectName(), QLatin1String(step.pane));
        EXPECT_TRUE(toolbar.button(step.selection)->isChecked());
        // With two buttons, 1 - selection is the other one.
        EXPECT_FALSE(toolbar.button(1 - step.selection)->isChecked());
    }
}

TEST_F(DatabaseDetailViewTest, theSidebarShowsTheAreaForAValidCurrentDatabase)
{
    const auto project = projectOf(session, {"a", "b"});
    // Row 2 of the list; its file is not created here.
    project->appendDatabase(databaseEntry(session.path("missing.sqlite"), QStringLiteral("missing")));
    ProjectWindow *window = session.openWindow(project);
    QListWidget &list = sidebar(window).databaseList();
    EXPECT_EQ(sidebar(window).detailView(), nullptr);

    list.setCurrentRow(0);
    ASSERT_TRUE(waitFor([&] { return sidebar(window).detailView() != nullptr; }));
    DatabaseDetailView *detail = sidebar(window).detailView();
    // The outline pane is the database's entity list.
    EXPECT_NE(qobject_cast<EntityListView *>(detail->pane()), nullptr);
    // Moves away from the initial pane, so that the checks below can tell a kept choice from a
    // fresh one.
    detail->toolbar().setSelection(1);

    // Another database keeps the area and its pane choice, made anew.
    list.setCurrentRow(1);
    // The connection check answers from the service's worker; then the
    // information pane shows the new database.
    const auto information = [&] { return qobject_cast<DatabaseInformationView *>(detail->pane()); };
    // The same detail object must remain while its pane is replaced, so the pane is looked up anew
    // at each poll. Waiting for the name "b" rules out a pane that still shows the first database.
    ASSERT_TRUE(waitFor([&] {
        return sidebar(window).detailView() == detail && information()
               && information()->form().value(QStringLiteral("Name")) == QStringLiteral("b");
    }));
    EXPECT_EQ(detail->toolbar().selection(), 1);

    // A file that cannot be opened shows no area; the next one starts over.
    list.setCurrentRow(2);
    ASSERT_TRUE(waitFor([&] { return sidebar(window).detailView() == nullptr; }));
    list.setCurrentRow(0);
    ASSERT_TRUE(waitFor([&] { return sidebar(window).detailView() != nullptr; }));
    // Pane 1 was chosen before the area vanished; the new area does not remember it.
    EXPECT_EQ(sidebar(window).detailView()->toolbar().selection(), 0);
}

} // namespace
