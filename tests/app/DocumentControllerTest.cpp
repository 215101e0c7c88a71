/*
 * Checks the life of project documents: numbering and titles, saving and reopening packages, the
 * question before closing, the recent list and the rule for the last window. The tests call the
 * shared DocumentController directly and bring in a PeloraxApp only where the welcome window takes
 * part. Its windows and recent list are shared state, so each test begins with an IsolatedSession,
 * whose script also answers the save panel and the unsaved changes question. A closed window goes
 * away through the event loop, so events are drained before a test relies on its absence.
 */
#include "app/DocumentWindowQueries.h"
#include "app/PeloraxApp.h"
#include "database_service/DatabaseContext.h"
#include "project/Database.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

using gui_test::IsolatedSession;

DocumentController &controller()
{
    return DocumentController::shared();
}

// Builds a project with one database and one editor tab. The names and the SQL contain letters
// beyond ASCII, so a save and reopen also tests the text encoding. The database file need not
// exist, since some callers pass a path where nothing was created.
std::shared_ptr<Project> projectWithOneDatabase(const QString &databasePath)
{
    auto context = std::make_shared<DatabaseContext>(QUrl::fromLocalFile(databasePath), QStringLiteral("shop ü.sqlite"),
                                                     DatabaseID::create(), ConnectionConfiguration{},
                                                     DatabaseConfiguration::defaultConfiguration(),
                                                     FileMode::requiresSecurityScope);
    auto database = std::make_shared<Database>(context);
    auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query 1"));
    tab->setSql(QStringLiteral("SELECT 'naïve' AS word;\n"));
    database->appendEditor(tab);
    ProjectMetaInformation meta;
    meta.name = QStringLiteral("Shop");
    return std::make_shared<Project>(DatabaseList{database}, meta);
}

// Looks one level deep, through the entries of each top-level menu, and matches the exact label.
// Returns null when there is no such entry, so callers check the result before using it.
QMenu *openRecentMenu(QMenuBar *bar)
{
    for (QAction *top : bar->actions()) {
        if (!top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text() == QLatin1String("Open Recent"))
                return action->menu();
        }
    }
    return nullptr;
}

QStringList entries(QMenu *menu)
{
    QStringList texts;
    // Separators have no useful text, so they are shown as a dash and still count towards the
    // number of entries.
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(DocumentControllerTest, UntitledDocumentsAreNumberedAndTitled)
{
    IsolatedSession session;
    ProjectWindow *first = controller().newDocument();
    ProjectWindow *second = controller().newDocument();
    EXPECT_EQ(controller().displayName(&first->document()), QStringLiteral("Untitled"));
    EXPECT_EQ(controller().displayName(&second->document()), QStringLiteral("Untitled 2"));
    // "[*]" is Qt's placeholder for the modified mark; windowTitle() returns it unreplaced.
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Untitled[*]"));
    EXPECT_EQ(first->size(), QSize(ProjectWindow::defaultWidth, ProjectWindow::defaultHeight));
    first->close();
    gui_test::drainEvents();
    // The first window's number is free again once it has gone, so the third document is plain
    // "Untitled" while "Untitled 2" is still open.
    ProjectWindow *third = controller().newDocument();
    EXPECT_EQ(controller().displayName(&third->document()), QStringLiteral("Untitled"));
}

TEST(DocumentControllerTest, SaveWritesAPackageThatReopensEqual)
{
    IsolatedSession session;
    gui_test::createDatabase(session.path(QStringLiteral("shop.sqlite")));
    ProjectWindow *window = controller().newDocument(projectWithOneDatabase(session.path(QStringLiteral("shop.sqlite"))));
    controller().updateChangeCount(&window->document(), DocumentController::ChangeType::done);
    EXPECT_TRUE(window->isWindowModified());

    // The chosen name has no suffix; the package checked below has ".pelorax" added to it.
    session.script.saveLocation = QUrl::fromLocalFile(session.path(QStringLiteral("Shop Project")));
    ASSERT_TRUE(controller().saveDocument(window));
    EXPECT_EQ(session.script.savePanels, 1);
    const QString package = session.path(QStringLiteral("Shop Project.pelorax"));
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/project.json")));
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("/data/databases.json")));
    EXPECT_FALSE(window->document().isEdited());
    EXPECT_EQ(controller().displayName(&window->document()), QStringLiteral("Shop Project"));
    // The project's name once, then the selected database's; the platform
    // adds the program's name.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Shop[*] \u2014 "))) << window->windowTitle().toStdString();

    // A saved document saves in place without asking again.
    controller().updateChangeCount(&window->document(), DocumentController::ChangeType::done);
    ASSERT_TRUE(controller().saveDocument(window));
    // The count is still one, so the second save used the known location and did not open the
    // panel.
    EXPECT_EQ(session.script.savePanels, 1);

    // Read afresh from disk and not taken from the open window, so the comparison covers both
    // writing and reading.
    const auto reread = ProjectDocument::read(QUrl::fromLocalFile(package));
    EXPECT_TRUE(databaseListsEqual(reread->project()->databases(), window->document().project()->databases()));
    EXPECT_EQ(reread->project()->metaInformation(), window->document().project()->metaInformation());
}

TEST(DocumentControllerTest, OnePackageOneWindow)
{
    IsolatedSession session;
    ProjectWindow *window = controller().newDocument(projectWithOneDatabase(session.path(QStringLiteral("x.sqlite"))));
    session.script.saveLocation = QUrl::fromLocalFile(session.path(QStringLiteral("P.pelorax")));
    ASSERT_TRUE(controller().saveDocument(window));
    // The window has to be gone, otherwise the open below would just find it again and not load
    // the package.
    window->close();
    gui_test::drainEvents();
    ASSERT_FALSE(hasDocumentWindows());

    const QString package = session.path(QStringLiteral("P.pelorax"));
    ProjectWindow *opened = controller().openDocument(QUrl::fromLocalFile(package));
    // A second window in front, so that opening the package again must bring its own window
    // forward and not just return it.
    ProjectWindow *other = controller().newDocument();
    EXPECT_EQ(frontDocumentWindow(), other);
    // Three spellings of one package: its folder, the project.json inside it, and a path that goes
    // up and back down to the same folder.
    for (const QString &path : {package, package + QStringLiteral("/project.json"), package + QStringLiteral("/../P.pelorax")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(controller().openDocument(QUrl::fromLocalFile(path)), opened);
        EXPECT_EQ(frontDocumentWindow(), opened);
        // Puts the other window in front again, so that each pass starts from the same state.
        controller().windowActivated(other);
    }
    EXPECT_EQ(controller().documentWindows().size(), 2);

    // Save As onto a package open in another window is refused.
    session.script.saveLocation = QUrl::fromLocalFile(package);
    // Otherwise two windows would write to one package. The refusal is reported with an alert.
    EXPECT_FALSE(controller().saveDocumentAs(other));
    EXPECT_EQ(session.script.alerts.size(), 1);
}

TEST(DocumentControllerTest, UnreadablePackageIsReportedAndOpensNothing)
{
    IsolatedSession session;
    // The package has its data folder but no project.json, so it exists and yet cannot be read.
    QDir().mkpath(session.path(QStringLiteral("Broken.pelorax/data")));
    EXPECT_EQ(controller().openDocumentReportingErrors(QUrl::fromLocalFile(session.path(QStringLiteral("Broken.pelorax")))),
              nullptr);
    EXPECT_EQ(session.script.alerts.size(), 1);
    EXPECT_FALSE(hasDocumentWindows());
    // A project that failed to open must not be offered again in the recent list.
    EXPECT_TRUE(controller().recentURLs().isEmpty());
}

TEST(DocumentControllerTest, ClosingAnEditedWindowAsksFirst)
{
    IsolatedSession session;
    // One way to answer the question, with what must follow: whether the window closes and whether
    // a package is written.
    struct Case
    {
        UnsavedChangesChoice answer;
        std::optional<QUrl> saveLocation;
        bool closes;
        bool packageWritten;
    };
    const QUrl location = QUrl::fromLocalFile(session.path(QStringLiteral("Kept.pelorax")));
    const Case cases[] = {
        {UnsavedChangesChoice::cancel, std::nullopt, false, false},
        {UnsavedChangesChoice::discard, std::nullopt, true, false},
        {UnsavedChangesChoice::save, std::nullopt, false, false}, // save panel cancelled
        {UnsavedChangesChoice::save, location, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each case must start without a package, so that a file found afterwards was written by
        // that case.
        QDir(location.toLocalFile()).removeRecursively();
        session.script.unsavedChangesAsked.clear();
        session.script.unsavedChanges = c.answer;
        session.script.saveLocation = c.saveLocation;
        // The window may be deleted by its close, so a QPointer is used to see whether it still
        // exists.
        QPointer<ProjectWindow> window = controller().newDocument();
        controller().updateChangeCount(&window->document(), DocumentController::ChangeType::done);
        // close() returns false when the window refuses to close, which must happen for a
        // cancelled question and also for a cancelled save panel.
        EXPECT_EQ(window->close(), c.closes);
        gui_test::drainEvents();
        // Asked exactly once. The name is the same in each pass because no window from an earlier
        // pass is left to hold the first number.
        EXPECT_EQ(session.script.unsavedChangesAsked, QStringList{QStringLiteral("Untitled")});
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(QFileInfo::exists(location.toLocalFile() + QStringLiteral("/project.json")), c.packageWritten);
        // Cleans up after the cases that keep the window. The change count is cleared first, since
        // close() would otherwise ask the same question and be refused again.
        if (window) {
            controller().updateChangeCount(&window->document(), DocumentController::ChangeType::cleared);
            EXPECT_TRUE(window->close());
        }
    }
    // An unedited window closes without a question; undoing the only change
    // leaves nothing to save.
    session.script.unsavedChangesAsked.clear();
    ProjectWindow *window = controller().newDocument();
    controller().updateChangeCount(&window->document(), DocumentController::ChangeType::done);
    // One change done and one undone cancel out, so the document counts as unedited again.
    controller().updateChangeCount(&window->document(), DocumentController::ChangeType::undone);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(session.script.unsavedChangesAsked.isEmpty());
}

TEST(DocumentControllerTest, RecentProjectsAreKeptNewestFirstAndFillEveryOpenRecentMenu)
{
    IsolatedSession session;
    // Two steps set up the order: twelve projects are noted, then P5 once more. It must move to
    // the front and not be listed twice, giving P5, P12, P11 and so on, cut at the maximum.
    for (int i = 1; i <= 12; ++i)
        controller().noteRecent(QUrl::fromLocalFile(session.path(QStringLiteral("P%1.pelorax").arg(i))));
    controller().noteRecent(QUrl::fromLocalFile(session.path(QStringLiteral("P5.pelorax"))));
    QList<QUrl> recent = controller().recentURLs();
    ASSERT_EQ(recent.size(), DocumentController::maximumRecentCount);
    EXPECT_EQ(QFileInfo(recent[0].toLocalFile()).fileName(), QStringLiteral("P5.pelorax"));
    EXPECT_EQ(QFileInfo(recent[1].toLocalFile()).fileName(), QStringLiteral("P12.pelorax"));
    EXPECT_EQ(recent.count(QUrl::fromLocalFile(session.path(QStringLiteral("P5.pelorax")))), 1);

    // Removes P12, so one place stays free. Nothing that was cut off earlier comes back to fill
    // it.
    controller().removeRecent(recent[1]);
    EXPECT_EQ(controller().recentURLs().size(), DocumentController::maximumRecentCount - 1);

    // A new window (as after a restart, the list comes from the settings)
    // lists them under "Open Recent", then "Clear Menu". The menu is still
    // there once the event loop has run its deferred deletions.
    ProjectWindow *window = controller().newDocument();
    gui_test::drainEvents();
    QMenu *menu = openRecentMenu(window->menuBar());
    ASSERT_NE(menu, nullptr);
    const QStringList listed = entries(menu);
    // One less for the project just removed, two more for the separator and "Clear Menu".
    ASSERT_EQ(listed.size(), DocumentController::maximumRecentCount - 1 + 2);
    EXPECT_EQ(listed.first(), QStringLiteral("P5.pelorax"));
    EXPECT_EQ(listed.last(), QStringLiteral("Clear Menu"));

    menu->actions().last()->trigger();
    gui_test::drainEvents();
    EXPECT_TRUE(controller().recentURLs().isEmpty());
    // The same menu object is read again, so an open window's menu has to be refilled in place
    // when the list changes.
    EXPECT_EQ(entries(menu), QStringList{QStringLiteral("Clear Menu")});
    EXPECT_FALSE(menu->actions().last()->isEnabled());
}

TEST(DocumentControllerTest, OpeningFromTheRecentMenuOpensTheProject)
{
    IsolatedSession session;
    ProjectWindow *window = controller().newDocument(projectWithOneDatabase(session.path(QStringLiteral("x.sqlite"))));
    session.script.saveLocation = QUrl::fromLocalFile(session.path(QStringLiteral("R.pelorax")));
    ASSERT_TRUE(controller().saveDocument(window));
    // Closed so that the menu entry has to load the package from disk and cannot just raise an
    // open window.
    window->close();
    gui_test::drainEvents();

    PeloraxApp app(controller());
    app.showWelcomeWindow();
    // The welcome window has a menu bar of its own, filled from the same recent list as those of
    // the project windows.
    QMenu *menu = openRecentMenu(app.welcomeWindow()->menuBar());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(entries(menu).first(), QStringLiteral("R.pelorax"));
    menu->actions().first()->trigger();
    ASSERT_TRUE(hasDocumentWindows());
    // "Shop" is stored inside the package, while the file is called R, so the name shows that the
    // contents were read.
    EXPECT_EQ(frontDocumentWindow()->document().project()->metaInformation().name, QStringLiteral("Shop"));
}

// Without a dock, the program always shows a window: the welcome window
// comes back after the last project window, and closing it with no project
// open ends the program.
TEST(DocumentControllerTest, LastWindowRule)
{
    IsolatedSession session;
    PeloraxApp app(controller());
    // Counts requests to quit. The app only emits a signal, so the test can go on after it and
    // check the number.
    QSignalSpy quits(&app, &PeloraxApp::quitRequested);
    app.showWelcomeWindow();
    ProjectWindow *window = controller().newDocument();
    // A project window is open, so closing the welcome window must not ask to quit.
    app.closeWelcomeWindow();
    gui_test::drainEvents();
    EXPECT_EQ(app.welcomeWindow(), nullptr);
    EXPECT_EQ(quits.size(), 0);

    // The last project window closes while no welcome window is there, so a new one must appear
    // and the program goes on.
    window->close();
    gui_test::drainEvents();
    ASSERT_NE(app.welcomeWindow(), nullptr);
    EXPECT_TRUE(app.welcomeWindow()->isVisible());
    EXPECT_EQ(quits.size(), 0);

    app.welcomeWindow()->close();
    gui_test::drainEvents();
    // Exactly one request, now that neither a project window nor the welcome window is left.
    EXPECT_EQ(quits.size(), 1);
}

} // namespace
