/*
 * Tests a project window as a whole: its split layout, its placeholder, its title and the way it
 * takes in database files. Files arrive as an application-wide notification, not as a call on a
 * window, and the front window adds the valid ones to its project and reports the others in an
 * alert. Selecting a row in the sidebar sets the current database, on which the placeholder and
 * the title depend. The session's host stands between the windows and the user: it records the
 * alerts and knows which window is in front.
 */
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"
#include "workbench/WorkbenchPlaceholderView.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Database.h"
#include "project/DocumentViewModel.h"
#include "widgets/ElidedLabel.h"

#include "support/WorkbenchTestSupport.h"

#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class ProjectViewTest : public ::testing::Test
{
protected:
    // Widgets can't be built before there is an application object, so it is made once ahead of
    // the suite's first test.
    static void SetUpTestSuite() { ensureApplication(); }

    // Lists the names in project order, so comparing with a string list checks the order as well
    // as the content.
    static QStringList databaseNames(const ProjectWindow &window)
    {
        QStringList names;
        for (const auto &database : window.document().project()->databases())
            names.append(database->databaseContext()->name());
        return names;
    }

    // Turns the names into file URLs in the session's folder and posts them in one notification.
    // No window is named: which one reacts is up to the receivers. Several tests check the result
    // straight after this call, without running the event loop.
    void deliver(const QStringList &names)
    {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl::fromLocalFile(session.path(name)));
        NotificationCenter::instance().post(AppNotifications::sqliteDatabaseFileOpened,
                                            {{AppNotifications::sqliteDatabaseFileURLsKey, QVariant::fromValue(urls)}});
    }

    Session session;
};

TEST_F(ProjectViewTest, theWindowIsASplitOfSidebarAndDetail)
{
    ProjectWindow *window = session.openWindow();
    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("project-split"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    // Index 0 is the leading side of the splitter, so this fixes the order of the two panes and
    // not just their presence.
    EXPECT_EQ(splitter->widget(0), &window->projectView().sidebar());
    EXPECT_GE(splitter->widget(0)->minimumWidth(), ProjectView::sidebarMinimumWidth);
}

TEST_F(ProjectViewTest, placeholderTextsFollowTheProjectAndTheSelection)
{
    createDatabase(session.path("shop.sqlite"));
    ProjectWindow *window = session.openWindow();
    WorkbenchPlaceholderView &placeholder = window->projectView().placeholder();
    EXPECT_TRUE(placeholder.isVisible());
    EXPECT_EQ(placeholder.title(), QStringLiteral("Add a SQLite database"));
    EXPECT_EQ(placeholder.subtitle(), QStringLiteral("Use the + symbol in the sidebar to add an existing or create a "
                                                     "new SQLite database.\nDrag and drop works as well."));

    deliver({"shop.sqlite"});
    // The project now holds a database but none is selected, which is the second of the two
    // placeholder texts.
    EXPECT_EQ(placeholder.title(), QStringLiteral("Select a SQLite database"));
    EXPECT_EQ(placeholder.subtitle(), QStringLiteral("Choose a SQLite database in the sidebar"));

    QListWidget &list = window->projectView().sidebar().databaseList();
    // Picking the row is enough to make the database active; the test never sets it directly.
    list.setCurrentRow(0);
    EXPECT_FALSE(placeholder.isVisible());
    ASSERT_NE(window->currentDatabase().activeDatabase(), nullptr);
    EXPECT_EQ(window->projectView().selectedDatabase(),
              window->currentDatabase().activeDatabase()->databaseContext()->id().uuidString());

    // A selection without an active database still shows the placeholder.
    window->currentDatabase().setActiveDatabase(nullptr);
    EXPECT_TRUE(placeholder.isVisible());
}

// The edit form renames a connection by giving its database a new context.
TEST_F(ProjectViewTest, aRenameReachesTheRowAndTheWindowSubtitle)
{
    createDatabase(session.path("shop.sqlite"));
    ProjectWindow *window = session.openWindow();
    deliver({"shop.sqlite"});
    QListWidget &list = window->projectView().sidebar().databaseList();
    list.setCurrentRow(0);
    const auto database = window->currentDatabase().activeDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] \u2014 shop.sqlite"));

    // A changed copy replaces the context. Editing the existing object in place would bypass
    // setDatabaseContext, the call whose effect on the row and the title is tested.
    auto renamed = std::make_shared<DatabaseContext>(*database->databaseContext());
    renamed->setName(QStringLiteral("Shop & Co"));
    database->setDatabaseContext(renamed);

    const QList<ElidedLabel *> names = list.findChildren<ElidedLabel *>(QStringLiteral("database-row-name"));
    // Exactly one label must be left, so a rename may not leave a second row behind.
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first()->text(), QStringLiteral("Shop & Co"));
    // The ampersand must appear as typed. The [*] is Qt's placeholder for the modified mark, and
    // windowTitle() returns it unreplaced.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] \u2014 Shop & Co"));
    window->currentDatabase().setActiveDatabase(nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*]"));
}

TEST_F(ProjectViewTest, handedOverFilesAreCheckedReportedAndAppendedInOrder)
{
    createDatabase(session.path("one.sqlite"));
    createDatabase(session.path("two.db"));
    createDatabase(session.path("empty.sqlite"), "");
    for (const char *name : {"a.txt", "b.txt"}) {
        QFile file(session.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Longer than the 16-byte string that opens a SQLite file but different from it, so the
        // file can't be turned down merely for being short.
        file.write("not a database, but long enough to have a header of its own");
    }

    struct Case
    {
        const char *name;
        QStringList files;
        QStringList added;
        QString alert; // empty: none
    };
    // The host records an alert as title and message joined by a bar, and the expected texts are
    // built the same way.
    const QString title = QStringLiteral("Failed to open the SQLite database|");
    const Case cases[] = {
        {"one invalid", {"a.txt"}, {}, title + "a.txt does not seem to be a valid SQLite file"},
        {"two invalid", {"a.txt", "b.txt"}, {}, title + "a.txt,b.txt do not seem to be a valid SQLite files"},
        {"one invalid among valid", {"one.sqlite", "a.txt", "two.db"}, {"one.sqlite", "two.db"},
         title + "a.txt does not seem to be a valid SQLite file"},
        {"an empty file counts as a database", {"empty.sqlite"}, {"empty.sqlite"}, {}},
    };
    // Each case opens a window on a new project, so the names found are exactly those the case has
    // added.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session.host.alerts.clear();
        ProjectWindow *window = session.openWindow();
        // The sound files are in the project by the time the alert shows.
        QStringList addedAtAlert;
        // Takes a snapshot from inside the alert. For "one.sqlite, a.txt, two.db" it must already
        // hold one.sqlite and two.db, although the invalid file came between them.
        session.host.onAlert = [&] { addedAtAlert = databaseNames(*window); };
        deliver(c.files);
        // The callback refers to locals of this loop pass, so it must be removed before they go
        // out of scope.
        session.host.onAlert = {};
        EXPECT_EQ(databaseNames(*window), c.added);
        // Without an alert the callback never ran and the snapshot is empty, so there is nothing
        // to compare.
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(addedAtAlert, c.added);
        }
        EXPECT_EQ(session.host.alerts, c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        // The edited mark comes on the next turn of the event loop.
        EXPECT_FALSE(window->document().isEdited());
        drainEvents();
        // Only files that were really added make the document edited; a delivery of nothing but
        // invalid ones leaves it unchanged.
        EXPECT_EQ(window->document().isEdited(), !c.added.isEmpty());
        // The window goes before the next pass, so that it can't receive the next delivery.
        window->close();
        drainEvents();
    }
}

TEST_F(ProjectViewTest, onlyTheFrontWindowTakesFilesAndTheLimitDoesNotApply)
{
    createDatabase(session.path("new.sqlite"));
    DatabaseList fifteen;
    // Fills the project with db0 to db14. At fifteen databases the add form gives way to a limit
    // notice, and files handed over must still get in.
    for (int i = 0; i < 15; ++i)
        fifteen.append(std::make_shared<Database>(std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(session.path(QStringLiteral("db%1.sqlite").arg(i))), QStringLiteral("db%1").arg(i),
            DatabaseID::create(), ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
            FileMode::requiresSecurityScope)));
    ProjectWindow *back = session.openWindow();
    // Opened last, so this window is the one in front when the files are delivered.
    ProjectWindow *front = session.openWindow(std::make_shared<Project>(fifteen));

    deliver({"new.sqlite"});
    // The fifteen databases from the start plus the delivered one.
    EXPECT_EQ(front->document().project()->databases().size(), 16);
    EXPECT_TRUE(databaseNames(*back).isEmpty());

    // No front window: nobody acts.
    session.host.front = nullptr;
    deliver({"new.sqlite"});
    EXPECT_EQ(front->document().project()->databases().size(), 16);
    EXPECT_TRUE(databaseNames(*back).isEmpty());
}

TEST_F(ProjectViewTest, closingTheWindowClosesItsServicesAndTellsTheMenus)
{
    ProjectWindow *window = session.openWindow();
    // Fetched before the close, so that afterwards the question goes to the registry and not
    // through the window.
    const auto registry = window->databaseServiceRegistry();
    DocumentViewModel &viewModel = window->documentViewModel();
    // Connected once the window is open, so the signal from opening isn't counted and the single
    // one expected below comes from closing.
    QSignalSpy menus(&viewModel, &DocumentViewModel::hasOpenProjectWindowChanged);
    EXPECT_TRUE(viewModel.hasOpenProjectWindow());
    window->close();
    EXPECT_TRUE(registry->isClosed());
    ASSERT_EQ(menus.size(), 1);
    EXPECT_FALSE(menus.first().first().toBool());
}

} // namespace
