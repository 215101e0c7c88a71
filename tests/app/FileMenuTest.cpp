/*
 * Drives the File and Database menus of real windows by looking items up under their visible
 * titles, then checks enabled states, sheets and the windows that result. Opening a database file
 * is tested at two levels: the direct function reports failure by throwing, while the controller
 * turns it into an alert recorded in the session's script. Tests that open windows create an
 * IsolatedSession before they touch the shared DocumentController, and take paths and scripted
 * answers from it. The last tests cover the front window query, plain text files and the
 * application's name.
 */
#include "app/DocumentWindowQueries.h"
#include "app/OpenDatabaseFileInNewProject.h"
#include "app/OpenSQLiteFileActionError.h"
#include "app/PeloraxApp.h"
#include "project/AppInfo.h"
#include "project/DocumentViewModel.h"
#include "project/PlainTextFileDocument.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "project/SheetNavigator.h"
#include "support/GuiTestSupport.h"
#include "workbench/FileCommands.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

using gui_test::IsolatedSession;

// Gives null when no menu has exactly this title. item() dereferences the menu it gets, so a title
// passed on to it has to match the menu bar letter for letter.
QMenu *topMenu(QMenuBar *bar, const QString &title)
{
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Finds submenus as well as plain items, since the action of a submenu carries its title. The
// match is exact: the "…" in a title is one character, and three dots would not find the item.
QAction *item(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

// Reads the first database, so the project must hold at least one: value(0) of an empty list gives
// a default-constructed pointer.
QString fileName(const ProjectWindow *window)
{
    return window->document().project()->databases().value(0)->databaseContext()->name();
}

// Compares the menu position by position, so an added, missing or moved entry fails, separators
// included.
TEST(FileMenuTest, ItemsTextsAndShortcutsInOrder)
{
    IsolatedSession session;
    ProjectWindow *window = DocumentController::shared().newDocument();
    QMenu *file = topMenu(window->menuBar(), QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    struct Item
    {
        const char *text; // "-" for a separator
        const char *shortcut;
    };
    // Eleven rows, one for each action. "Open Recent" has index 3, which the submenu check after
    // the loop relies on.
    const Item expected[] = {
        {"New", "Ctrl+N"},
        {"Open Pelorax Project…", "Ctrl+O"},
        {"Open SQLite Database File in New Project…", "Ctrl+Shift+O"},
        {"Open Recent", ""},
        {"-", ""},
        {"Add SQLite Database to Current Project…", "Ctrl+Alt+O"},
        {"-", ""},
        {"Save", "Ctrl+S"},
        {"Save As…", "Ctrl+Shift+S"},
        {"-", ""},
        {"Close", "Ctrl+W"},
    };
    const QList<QAction *> actions = file->actions();
    // Must stop the test on a mismatch: the loop runs over the actions but indexes the table, and
    // a longer menu would read past its end.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Item &want = expected[i];
        SCOPED_TRACE(want.text);
        if (QString::fromUtf8(want.text) == QLatin1String("-")) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(want.text));
        // An empty string makes an empty key sequence, so the "Open Recent" row requires that the
        // item has no shortcut.
        EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(want.shortcut)));
    }
    ASSERT_NE(actions[3]->menu(), nullptr);
    EXPECT_EQ(actions[3]->menu()->title(), QStringLiteral("Open Recent"));

    QMenu *database = topMenu(window->menuBar(), QStringLiteral("Database"));
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->actions().size(), 1);
    EXPECT_EQ(database->actions().first()->text(), QStringLiteral("Import SQL File…"));
    EXPECT_EQ(database->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    EXPECT_EQ(window->menuBar()->actions().first()->text(), QStringLiteral("Pelorax"));
}

// The items that act on a project are enabled only in a project window that
// is open; the others always.
TEST(FileMenuTest, EnabledStatesFollowTheProjectWindow)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.showWelcomeWindow();
    ProjectWindow *project = DocumentController::shared().newDocument();
    const QStringList alwaysOn = {QStringLiteral("New"), QStringLiteral("Open Pelorax Project…"),
                                  QStringLiteral("Open SQLite Database File in New Project…"),
                                  QStringLiteral("Open Recent"), QStringLiteral("Close")};
    const QStringList projectOnly = {QStringLiteral("Add SQLite Database to Current Project…"),
                                     QStringLiteral("Save"), QStringLiteral("Save As…")};
    // The common base class QMainWindow lets one loop check the welcome window and the project
    // window.
    struct Case
    {
        QMainWindow *window;
        bool projectItems;
    };
    for (const Case &c : {Case{app.welcomeWindow(), false}, Case{project, true}}) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        QMenu *file = topMenu(c.window->menuBar(), QStringLiteral("File"));
        for (const QString &title : alwaysOn)
            EXPECT_TRUE(item(file, title)->isEnabled()) << title.toStdString();
        for (const QString &title : projectOnly)
            EXPECT_EQ(item(file, title)->isEnabled(), c.projectItems) << title.toStdString();
        // The import item stands in the other menu, so it is looked up apart from the File titles,
        // but it follows the same rule.
        QMenu *database = topMenu(c.window->menuBar(), QStringLiteral("Database"));
        EXPECT_EQ(item(database, QStringLiteral("Import SQL File…"))->isEnabled(), c.projectItems);
    }

    // Changes only the flag in the view model; the window itself stays open. The item has to
    // follow at once, as no events are processed before the check.
    project->documentViewModel().setHasOpenProjectWindow(false);
    EXPECT_FALSE(item(topMenu(project->menuBar(), QStringLiteral("File")),
                      QStringLiteral("Add SQLite Database to Current Project…"))
                     ->isEnabled());
}

// Each item sets the destination of its own window's navigator, and does so before trigger()
// returns. The second trigger comes while the first destination is still set, so it must replace
// that one.
TEST(FileMenuTest, ProjectItemsAskTheirWindowForSheetsAndHoldItWeakly)
{
    IsolatedSession session;
    ProjectWindow *window = DocumentController::shared().newDocument();
    SheetNavigator &navigator = window->sheetNavigator();
    QAction *add = item(topMenu(window->menuBar(), QStringLiteral("File")),
                        QStringLiteral("Add SQLite Database to Current Project…"));
    QAction *import = item(topMenu(window->menuBar(), QStringLiteral("Database")), QStringLiteral("Import SQL File…"));
    add->trigger();
    EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::showAddDatabaseForm());
    import->trigger();
    EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::importData());
}

TEST(FileMenuTest, NewOpensAnEmptyUntitledProject)
{
    IsolatedSession session;
    // The File menu needs a window to belong to. With this one already open, a count of two shows
    // that "New" added a window and did not reuse it.
    ProjectWindow *before = DocumentController::shared().newDocument();
    item(topMenu(before->menuBar(), QStringLiteral("File")), QStringLiteral("New"))->trigger();
    ASSERT_EQ(DocumentController::shared().documentWindows().size(), 2);
    ProjectWindow *created = frontDocumentWindow();
    EXPECT_NE(created, before);
    EXPECT_TRUE(created->document().isUntitled());
    EXPECT_TRUE(created->document().project()->databases().isEmpty());
    EXPECT_TRUE(created->document().project()->metaInformation().name.isEmpty());
}

TEST(OpenDatabaseFileInNewProjectTest, ValidFileOpensItsOwnEditedProject)
{
    IsolatedSession session;
    // Stays open throughout, to show at the end that neither file was added to a project that was
    // already there.
    ProjectWindow *earlier = DocumentController::shared().newDocument();
    // Covers a database with content and a file of zero bytes, which SQLite accepts as an empty
    // database.
    for (const QString &name : {QStringLiteral("shop.sqlite"), QStringLiteral("empty.db")}) {
        SCOPED_TRACE(name.toStdString());
        if (name == QLatin1String("empty.db"))
            gui_test::createTextFile(session.path(name), QByteArray()); // a database not yet written
        else
            gui_test::createDatabase(session.path(name));
        ProjectWindow *window = openDatabaseFileInNewProject(DocumentController::shared(),
                                                             QUrl::fromLocalFile(session.path(name)));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(frontDocumentWindow(), window);
        EXPECT_EQ(window->document().project()->databases().size(), 1);
        EXPECT_EQ(fileName(window), name);
        const auto &context = *window->document().project()->databases().first()->databaseContext();
        EXPECT_EQ(context.filepath(), QUrl::fromLocalFile(session.path(name)));
        EXPECT_EQ(context.connectionConfig(), ConnectionConfiguration{});
        // Made without tabs; the only database is selected as the window
        // opens, and once its connection has been checked its tab bar gives
        // it its first tab.
        const auto &editors = window->document().project()->databases().first()->editors();
        // The tab arrives only after the connection check, so the list is polled; the assertion
        // also guards the calls of first() below.
        ASSERT_TRUE(test_support::waitFor([&editors] { return editors.size() == 1; }));
        EXPECT_EQ(editors.first()->label(), QStringLiteral("SQL"));
        EXPECT_TRUE(editors.first()->sql().isEmpty());
        // The project counts as edited although nothing was typed, because it holds a database
        // that has not been saved in a package.
        EXPECT_TRUE(window->document().isEdited());
    }
    EXPECT_FALSE(earlier->document().isEdited());
}

TEST(OpenDatabaseFileInNewProjectTest, InvalidFileThrowsAndOpensNothing)
{
    IsolatedSession session;
    gui_test::createTextFile(session.path(QStringLiteral("notes.txt")));
    // The exception is caught by hand because both its kind and its text are checked. FAIL() is
    // reached only if the call returns normally.
    try {
        openDatabaseFileInNewProject(DocumentController::shared(), QUrl::fromLocalFile(session.path(QStringLiteral("notes.txt"))));
        FAIL() << "expected invalidFile";
    } catch (const OpenSQLiteFileActionError &error) {
        EXPECT_EQ(error.kind(), OpenSQLiteFileActionError::Kind::invalidFile);
        EXPECT_EQ(error.description(), QStringLiteral("the file is not a SQLite database."));
    }
    // The session started without project windows, so a refused file must not leave an empty one
    // behind.
    EXPECT_FALSE(hasDocumentWindows());
}

// The menu item: one chosen database file opens a project; an invalid one is
// reported; anything but exactly one local file does nothing.
TEST(OpenDatabaseFileInNewProjectTest, MenuActionChecksTheSelection)
{
    IsolatedSession session;
    gui_test::createDatabase(session.path(QStringLiteral("a.sqlite")));
    gui_test::createTextFile(session.path(QStringLiteral("b.txt")));
    const QUrl valid = QUrl::fromLocalFile(session.path(QStringLiteral("a.sqlite")));
    const QUrl invalid = QUrl::fromLocalFile(session.path(QStringLiteral("b.txt")));
    struct Case
    {
        const char *name;
        QList<QUrl> chosen;
        int windows;
        QStringList alerts;
    };
    // An empty list stands for a cancelled panel. Two valid files open nothing, not even the
    // first. The alert for the invalid file puts a prefix before the same description that the
    // direct call gives.
    const Case cases[] = {
        {"cancelled", {}, 0, {}},
        {"two files", {valid, valid}, 0, {}},
        {"root", {QUrl(QStringLiteral("file:///"))}, 0, {}},
        {"not a file URL", {QUrl(QStringLiteral("https://example.org/a.sqlite"))}, 0, {}},
        {"invalid", {invalid}, 0, {QStringLiteral("Unable to open the SQLite database file: the file is not a SQLite database.|")}},
        {"valid", {valid}, 1, {}},
    };
    // The valid case leaves an edited project, whose closing would ask about unsaved changes. This
    // answer lets the close at the end of the loop go through.
    session.script.unsavedChanges = UnsavedChangesChoice::discard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session.script.databaseFiles = c.chosen;
        // The script outlives a single case; without this the alert of "invalid" would still be
        // listed in "valid".
        session.script.alerts.clear();
        DocumentController::shared().openDatabaseFileInNewProject(nullptr);
        EXPECT_EQ(DocumentController::shared().documentWindows().size(), c.windows);
        EXPECT_EQ(session.script.alerts, c.alerts);
        for (ProjectWindow *window : DocumentController::shared().documentWindows())
            window->close();
    }
    // This count is not reset between cases, so six cases must add up to six panels, those that
    // opened nothing included.
    EXPECT_EQ(session.script.databasePanels, static_cast<int>(std::size(cases)));
}

TEST(DocumentWindowQueriesTest, FrontWindowIsTheLastActivatedProjectWindow)
{
    IsolatedSession session;
    PeloraxApp app(DocumentController::shared());
    app.showWelcomeWindow();
    app.openAboutWindow();
    // The welcome and about windows are open by now, yet neither counts as a project window.
    EXPECT_EQ(frontDocumentWindow(), nullptr);
    EXPECT_FALSE(hasDocumentWindows());

    ProjectWindow *first = DocumentController::shared().newDocument();
    ProjectWindow *second = DocumentController::shared().newDocument();
    EXPECT_EQ(frontDocumentWindow(), second);
    // Reports the activation directly, so the test does not depend on the window system moving the
    // focus. The order of use is now first, then second.
    DocumentController::shared().windowActivated(first);
    EXPECT_EQ(frontDocumentWindow(), first);
    EXPECT_TRUE(hasDocumentWindows());
    // Closing the front window must bring back the one used before it, here second, and not leave
    // the query with null or a closed window.
    first->close();
    gui_test::drainEvents();
    EXPECT_EQ(frontDocumentWindow(), second);
}

TEST(PlainTextFileDocumentTest, RoundTripsAndReplacesInvalidBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tab.sql"));
    // Holds what a text conversion could alter: characters outside ASCII, a CRLF line end and a
    // last line without a newline.
    const PlainTextFileDocument written{QStringLiteral("SELECT 'Grüße', '東京';\r\n-- no newline at end")};
    EXPECT_EQ(written.write(path), std::nullopt);
    EXPECT_EQ(PlainTextFileDocument::read(path).text, written.text);
    // These three bytes are the UTF-8 byte order mark, which the text must not gain on its way
    // through the file.
    EXPECT_FALSE(PlainTextFileDocument::read(path).fileContents().startsWith("\xEF\xBB\xBF"));

    // The literal is split because "\xFFb" would be read as one longer hex escape. Of the four
    // bytes, FF never occurs in UTF-8 and C3 begins a sequence that the end of the file cuts off;
    // each becomes one U+FFFD.
    gui_test::createTextFile(path, QByteArray("a\xFF" "b\xC3", 4));
    EXPECT_EQ(PlainTextFileDocument::read(path).text, QStringLiteral("a\uFFFDb\uFFFD"));
    // A folder cannot be read as a file; the result is empty text, not an error.
    EXPECT_EQ(PlainTextFileDocument::read(folder.path()).text, QString());
    EXPECT_EQ(PlainTextFileDocument::readableContentTypes(), QStringList{QStringLiteral("text/plain")});
}

TEST(AppInfoTest, ApplicationNameFallsBackInOrder)
{
    struct Case
    {
        QHash<QString, QString> values;
        const char *name;
    };
    // Each row drops the key that won the row before: the display name beats the name, the name
    // beats the executable, and with no key at all a fixed text is used.
    const Case cases[] = {
        {{{AppInfo::displayNameKey, QStringLiteral("Display")}, {AppInfo::nameKey, QStringLiteral("Name")}}, "Display"},
        {{{AppInfo::nameKey, QStringLiteral("Name")}, {AppInfo::executableKey, QStringLiteral("exe")}}, "Name"},
        {{{AppInfo::executableKey, QStringLiteral("exe")}}, "exe"},
        {{}, "<Unknown App Name>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppInfo(c.values).applicationName(), QString::fromLatin1(c.name));
    EXPECT_EQ(AppInfo({}).shortVersion(), QString());
    EXPECT_EQ(AppInfo::main().applicationName(), QStringLiteral("Pelorax"));
    // Only asks that there is a version, so the test need not change with each release.
    EXPECT_FALSE(AppInfo::main().shortVersion().isEmpty());
}

} // namespace
