/*
 * Runs the application object through launch, file opening, project changes, the welcome window's
 * actions and shutdown, and checks the windows, files and alerts that result. Every test declares
 * an IsolatedSession first and the PeloraxApp after it, so the app is destroyed while the
 * session's folders and scripted answers are still in place. Both work on the one shared
 * DocumentController, through which the tests also make and count project windows. Some effects
 * come only on a later turn of the event loop, so drainEvents has to run before they are checked.
 * Alerts and panels are not answered by hand: the session's script supplies the answers and
 * records what was asked.
 */
#include "app/AppDelegate.h"
#include "app/DocumentWindowQueries.h"
#include "app/PeloraxApp.h"
#include "database_service/DatabaseService.h"
#include "database_service/DatabaseServiceNotifications.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/AppSettings.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

using gui_test::IsolatedSession;

// Names come in the project's own order, so comparing with a list checks order and number as well
// as membership. A project with no databases gives an empty list. The window is dereferenced at
// once, so one must exist before the call.
QStringList databaseNames(const ProjectWindow *window)
{
    QStringList names;
    for (const auto &database : window->document().project()->databases())
        names.append(database->databaseContext()->name());
    return names;
}

TEST(AppDelegateTest, LaunchInstallsTheDemoAndShowsTheWelcomeWindow)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    // An empty list is a start with no files on the command line.
    app.launch({});
    EXPECT_TRUE(QFileInfo(session.documents() + QStringLiteral("/pelorax-demo.sqlite")).isFile());
    EXPECT_TRUE(QFileInfo(session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax/project.json")).isFile());
    // ASSERT rather than EXPECT, because the next lines dereference the pointer and the test has
    // to stop if there is no window.
    ASSERT_NE(app.welcomeWindow(), nullptr);
    EXPECT_TRUE(app.welcomeWindow()->isVisible());
    EXPECT_EQ(app.welcomeWindow()->objectName(), QStringLiteral("welcome"));
    EXPECT_FALSE(hasDocumentWindows());
    // A missing key would read as an invalid QVariant, which does not equal false, so the value
    // must really be present in the store.
    EXPECT_EQ(AppSettings::store()->value(QStringLiteral("NSAutomaticPeriodSubstitutionEnabled")), QVariant(false));

    // The installed demo opens from the welcome window's test-project action.
    app.welcomeHandlers().newDocument(NewWindow::onboardingProject);
    // Checked without draining events: the test-project action has its window ready when it
    // returns. The check also guards the use of the front window below.
    ASSERT_TRUE(hasDocumentWindows());
    EXPECT_EQ(databaseNames(frontDocumentWindow()), QStringList{QStringLiteral("pelorax-demo.sqlite")});
}

TEST(AppDelegateTest, LaunchKeepsTheUsersDemoCopies)
{
    IsolatedSession session;
    // The file must be there before launch. Its text is not a database, so if the demo were copied
    // over it the bytes would differ.
    gui_test::createTextFile(session.documents() + QStringLiteral("/pelorax-demo.sqlite"), "mine");
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    QFile file(session.documents() + QStringLiteral("/pelorax-demo.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "mine");
    // The two demo items are judged separately: a database that is already there does not keep the
    // project from being installed.
    EXPECT_TRUE(QFileInfo::exists(session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax")));
}

TEST(AppDelegateTest, FailedDemoInstallIsReportedAndLaunchGoesOn)
{
    IsolatedSession session;
    // The folder has to go first, because a file cannot be created where a folder of the same name
    // stands. With a plain file at that path nothing can be created below it, whatever rights the
    // user running the test has.
    QDir(session.documents()).removeRecursively();
    gui_test::createTextFile(session.documents(), "a file where the Documents folder should be");
    PeloraxApp app(DocumentController::shared());
    // Capture starts right before launch and is read right after it, so the text holds only what
    // launch printed, and later failure messages reach the terminal again.
    testing::internal::CaptureStdout();
    app.launch({});
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the output begins with this text. Any other output gives npos, and the captured text is
    // then shown.
    EXPECT_EQ(out.rfind("Onboarding data error: ", 0), 0u) << out;
    ASSERT_NE(app.welcomeWindow(), nullptr);
    EXPECT_TRUE(app.welcomeWindow()->isVisible());
}

// With the welcome window switched off and nothing to open, a new project
// keeps the program on screen.
TEST(AppDelegateTest, HiddenWelcomeWindowLeavesANewProject)
{
    IsolatedSession session;
    // Written before the app object is made, so that the setting is already in force for its
    // constructor and for launch.
    AppSettings::setValue(AppSettings::Key::welcomeWindowHide, true);
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    // Drained before counting, so that a second window opened on a later turn would be seen too.
    gui_test::drainEvents();
    EXPECT_EQ(app.welcomeWindow(), nullptr);
    ASSERT_EQ(DocumentController::shared().documentWindows().size(), 1);
    EXPECT_TRUE(frontDocumentWindow()->document().isUntitled());
}

// Database files on the command line at a cold start: no project window is
// there yet, so one is made and takes the valid files; the invalid one is
// reported.
TEST(AppDelegateTest, CommandLineFilesReachANewProjectWindow)
{
    IsolatedSession session;
    // Two valid databases with different suffixes, and one text file that is no database.
    gui_test::createDatabase(session.path(QStringLiteral("one.sqlite")));
    gui_test::createDatabase(session.path(QStringLiteral("two.db")));
    gui_test::createTextFile(session.path(QStringLiteral("a.txt")));
    PeloraxApp app(DocumentController::shared());
    // The invalid file stands between the valid ones, so the result also shows that a rejected
    // file does not stop those after it.
    app.launch({session.path(QStringLiteral("one.sqlite")), session.path(QStringLiteral("a.txt")),
                session.path(QStringLiteral("two.db"))});
    EXPECT_EQ(app.welcomeWindow(), nullptr);
    // The window is there as soon as launch returns; what it holds is checked only after the
    // events have run.
    ASSERT_EQ(DocumentController::shared().documentWindows().size(), 1);
    gui_test::drainEvents();
    // An empty list means that the window has taken the files, so they cannot be delivered a
    // second time.
    EXPECT_TRUE(app.delegate().pendingDatabaseFiles().isEmpty());
    ProjectWindow *window = frontDocumentWindow();
    EXPECT_EQ(databaseNames(window), (QStringList{QStringLiteral("one.sqlite"), QStringLiteral("two.db")}));
    // Adding databases changes the project, so the new document has something to save.
    EXPECT_TRUE(window->document().isEdited());
    // An alert is recorded as its title, a bar and its message. Comparing the whole list shows
    // that there was one alert and that it names the invalid file alone.
    EXPECT_EQ(session.script.alerts,
              QStringList{QStringLiteral("Failed to open the SQLite database|a.txt does not seem to be a valid SQLite file")});
}

TEST(AppDelegateTest, HandedOverFilesGoToTheFrontProjectWindowOnly)
{
    IsolatedSession session;
    gui_test::createDatabase(session.path(QStringLiteral("new.sqlite")));
    gui_test::createTextFile(session.path(QStringLiteral("a.txt")));
    gui_test::createTextFile(session.path(QStringLiteral("b.txt")));
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    // The window made last is the front one, so the order of these two lines decides which window
    // should receive the files.
    ProjectWindow *back = DocumentController::shared().newDocument();
    ProjectWindow *front = DocumentController::shared().newDocument();
    app.delegate().openFiles({session.path(QStringLiteral("new.sqlite"))});
    gui_test::drainEvents();
    // Still two: with a project window open, the files go into it and no new window is made.
    EXPECT_EQ(DocumentController::shared().documentWindows().size(), 2);
    EXPECT_EQ(databaseNames(front), QStringList{QStringLiteral("new.sqlite")});
    EXPECT_TRUE(databaseNames(back).isEmpty());
    EXPECT_FALSE(back->document().isEdited());

    // Two invalid files in one call give one alert, with the names joined by a comma and the
    // wording in the plural.
    app.delegate().openFiles({session.path(QStringLiteral("a.txt")), session.path(QStringLiteral("b.txt"))});
    gui_test::drainEvents();
    // The list covers the whole test, so it also shows that the valid file above raised no alert.
    EXPECT_EQ(session.script.alerts,
              QStringList{QStringLiteral("Failed to open the SQLite database|a.txt,b.txt do not seem to be a valid SQLite files")});
    EXPECT_EQ(databaseNames(front), QStringList{QStringLiteral("new.sqlite")});
}

TEST(AppDelegateTest, CommandLinePackagesOpenAsProjects)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    const QString demo = session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax");
    // The package folder and the project.json inside it name the same project, so the two paths
    // must lead to a single window.
    app.delegate().openFiles({demo, demo + QStringLiteral("/project.json")});
    EXPECT_EQ(app.welcomeWindow(), nullptr);
    EXPECT_EQ(DocumentController::shared().documentWindows().size(), 1);
    EXPECT_EQ(databaseNames(frontDocumentWindow()), QStringList{QStringLiteral("pelorax-demo.sqlite")});
    // Opening a package only loads it, so the document is unedited, unlike a window that has been
    // given loose database files.
    EXPECT_FALSE(frontDocumentWindow()->document().isEdited());
}

TEST(AppDelegateTest, ProjectDidChangeMarksTheCurrentDocumentEdited)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    ProjectWindow *back = DocumentController::shared().newDocument();
    ProjectWindow *front = DocumentController::shared().newDocument();
    // The notification carries no document, so the receiver has to find the current one, here the
    // window made last. The flags are read with no event loop turn in between, so the change must
    // be made during the post itself.
    NotificationCenter::instance().post(AppNotifications::projectDidChange);
    EXPECT_TRUE(front->document().isEdited());
    EXPECT_FALSE(back->document().isEdited());
}

// Shutdown closes the services of every registry still alive, whichever
// window they belong to.
TEST(AppDelegateTest, ShutdownClosesEveryService)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    // Collects one serial for each service, to be matched with the serials in the removal
    // notifications. No pointer to a service needs to be kept for that.
    QList<quintptr> opened;
    for (const QString &name : {QStringLiteral("a.sqlite"), QStringLiteral("b.sqlite")}) {
        gui_test::createDatabase(session.path(name));
        // A window for each database, so that the two services belong to different registries.
        ProjectWindow *window = DocumentController::shared().newDocument();
        const auto context = std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(session.path(name)), name, DatabaseID::create(), ConnectionConfiguration{},
            DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope);
        const auto service = window->databaseServiceRegistry()->service(*context);
        ASSERT_NE(service, nullptr);
        // Services name themselves by their serial.
        opened.append(quintptr(service->instanceSerial()));
    }
    QList<quintptr> removed;
    // Observing begins after the loop, so only removals from here on are collected, and a service
    // that had gone earlier would be missing from the list. The lambda writes to a list declared
    // before the observer, which therefore outlives it.
    const auto observer = NotificationCenter::instance().observe(
        DatabaseServiceNotifications::databaseServiceRemoved, nullptr, [&removed](const Notification &notification) {
            removed.append(static_cast<quintptr>(
                notification.userInfo.value(DatabaseServiceNotifications::serviceObjectIdKey).toULongLong()));
        });
    app.delegate().applicationWillTerminate();
    gui_test::drainEvents();
    // The order in which services close is not part of the rule, so both lists are sorted.
    // Comparing them whole still finds a service that was missed or reported twice.
    std::sort(opened.begin(), opened.end());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, opened);
    for (ProjectWindow *window : DocumentController::shared().documentWindows())
        EXPECT_TRUE(window->databaseServiceRegistry()->isClosed());
}

// The welcome window's handlers: a chosen project opens; a recent project
// that has gone fails without a message; the completion is never called; a
// dismissal with no project open keeps the welcome window, which would
// otherwise end the program.
TEST(WelcomeHandlersTest, OpenNewAndDismiss)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    const WelcomeHandlers handlers = app.welcomeHandlers();
    int completions = 0;
    const auto completion = [&completions] { ++completions; };

    handlers.open(QUrl::fromLocalFile(session.path(QStringLiteral("Gone.pelorax"))), completion);
    handlers.open(std::nullopt, completion); // panel cancelled
    gui_test::drainEvents();
    // Both opens have run by now, but only the one without a URL asks through the panel, so the
    // count is one and not two.
    EXPECT_EQ(session.script.projectPanels, 1);
    EXPECT_TRUE(session.script.alerts.isEmpty());
    EXPECT_FALSE(hasDocumentWindows());
    handlers.dismiss();
    gui_test::drainEvents();
    ASSERT_NE(app.welcomeWindow(), nullptr);

    // From here on the scripted panel answers with the installed demo package instead of being
    // cancelled.
    session.script.projectFile = QUrl::fromLocalFile(session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax"));
    handlers.open(std::nullopt, completion);
    // No drain is needed here: a project chosen in the panel is open when the handler returns.
    EXPECT_EQ(databaseNames(frontDocumentWindow()), QStringList{QStringLiteral("pelorax-demo.sqlite")});
    handlers.newDocument(NewWindow::empty);
    EXPECT_EQ(DocumentController::shared().documentWindows().size(), 2);
    // The same call as before, but project windows are now open, so this time the welcome window
    // does go.
    handlers.dismiss();
    gui_test::drainEvents();
    EXPECT_EQ(app.welcomeWindow(), nullptr);
    // Covers all three opens above: the missing project, the cancelled panel and the successful
    // choice.
    EXPECT_EQ(completions, 0);
}

// An open from the recent list runs on the next turn of the event loop; the
// dismissal that follows it still finds the project window and closes the
// welcome window.
TEST(WelcomeHandlersTest, RecentOpenThenDismissClosesTheWelcomeWindow)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    const WelcomeHandlers handlers = app.welcomeHandlers();
    handlers.open(QUrl::fromLocalFile(session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax")), [] {});
    // There must be no drain between the open and the dismissal, since the case under test is a
    // dismissal requested while the open is still waiting.
    handlers.dismiss();
    gui_test::drainEvents();
    ASSERT_TRUE(hasDocumentWindows());
    EXPECT_EQ(databaseNames(frontDocumentWindow()), QStringList{QStringLiteral("pelorax-demo.sqlite")});
    EXPECT_EQ(app.welcomeWindow(), nullptr);
}

// The test project opens from the Documents folder on any machine; when it
// cannot be opened, the user sees why and the welcome window stays, so the
// program keeps a window.
TEST(WelcomeHandlersTest, FailedTestProjectKeepsTheWelcomeWindowWithTheError)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.launch({});
    const WelcomeHandlers handlers = app.welcomeHandlers();
    // Removed after launch, because launch installs whatever is missing and would put the package
    // back.
    ASSERT_TRUE(QDir(session.documents() + QStringLiteral("/Pelorax-Demo-Project.pelorax")).removeRecursively());
    handlers.newDocument(NewWindow::onboardingProject);
    handlers.dismiss();
    gui_test::drainEvents();
    EXPECT_FALSE(hasDocumentWindows());
    // Exactly one alert: the failed open reports it and the dismissal adds none.
    EXPECT_EQ(session.script.alerts.size(), 1);
    ASSERT_NE(app.welcomeWindow(), nullptr);

    // Installed again at the next launch, it opens.
    app.delegate().applicationWillFinishLaunching();
    // The handlers were taken before the failure and are used again here, so they must go on
    // working as long as the app does.
    handlers.newDocument(NewWindow::onboardingProject);
    handlers.dismiss();
    gui_test::drainEvents();
    EXPECT_EQ(databaseNames(frontDocumentWindow()), QStringList{QStringLiteral("pelorax-demo.sqlite")});
    EXPECT_EQ(app.welcomeWindow(), nullptr);
}

} // namespace
