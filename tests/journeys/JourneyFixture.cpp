/*
 * Gives each journey a temporary home folder, its own settings and a small SQLite file, launches
 * the program on them and drives its windows by clicks and keys. The document controller is shared
 * by the whole process, so TearDown has to close its windows and reset its prompts and recent list
 * before the next test. createProject, addDatabase and projectWithFixture build on one another to
 * reach a usable editor; typeSql, runFromStart and runQuery then take a statement from the
 * clipboard to its result table. query and runShell go to SQLite past the program, so that
 * journeys have something independent to compare with.
 */
#include "JourneyFixture.h"

#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"

#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>

namespace journey {

// An open or prepare error is recorded as a test failure and gives an empty list, so the caller
// keeps running. Just the first statement in `sql` is compiled.
QList<QStringList> query(const QString &database, const QString &sql)
{
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    // Read-only, so that a check can neither create a missing file nor change the one the program
    // is using.
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << database.toStdString();
        // SQLite usually hands out a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The type is asked before the text is fetched, because a conversion to text leaves a
            // later type query undefined. The byte count keeps values whole that hold a zero byte.
            if (sqlite3_column_type(statement, column) == SQLITE_NULL)
                row.append(QStringLiteral("NULL"));
            else
                row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                             sqlite3_column_bytes(statement, column)));
        }
        rows.append(row);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// With -bail the shell stops at the first SQL error and exits with a nonzero code, so a script
// that fails halfway gives false.
bool runShell(const QString &database, const QString &script)
{
    QProcess shell;
    shell.setStandardInputFile(script);
    shell.start(QStringLiteral(PELORAX_SQLITE3_SHELL), {QStringLiteral("-bail"), database});
    // Also false when the shell could not be started at all.
    if (!shell.waitForFinished(patience))
        return false;
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

// The search starts at the results group because a table's content sheet has a
// "query-result-table" as well.
QTableView *shownResult(ProjectWindow *window)
{
    QWidget *group = shown<QWidget>(QStringLiteral("results-group-view"), window);
    return group ? shown<QTableView>(QStringLiteral("query-result-table"), group) : nullptr;
}

// The same bytes stand as a literal in SetUp's script; the two must change together.
QByteArray Journey::blobBytes()
{
    return QByteArray::fromHex("00ff7c5c0d0a1b2c80");
}

void Journey::SetUpTestSuite()
{
    test_support::ensureApplication<QApplication>("journeys");
    ApplicationSetup::configureApplication();
    ApplicationSetup::installServices();
}

void Journey::SetUp()
{
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs.
    ASSERT_TRUE(m_home.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", m_home.path().toUtf8());
    QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
    QStandardPaths::setTestModeEnabled(true);
    // QSettings keeps one path for each format and applies it just to objects created later, so
    // both are set before the launch.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("settings")));

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(fixture().toUtf8().constData(), &db), SQLITE_OK);
    // After the C++ escapes, SQLite reads x\|y in row 2; char(13) makes the lone carriage return.
    // The expected exports in the journeys repeat these values.
    const char *script = "CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, note TEXT, data BLOB);"
                         "INSERT INTO items VALUES (1, 'plain', 'a,b', x'00ff7c5c0d0a1b2c80');"
                         "INSERT INTO items VALUES (2, 'say \"hi\"', 'x\\|y', NULL);"
                         "INSERT INTO items VALUES (3, 'pipe|here', 'line1' || char(13) || 'line2', x'');"
                         "CREATE INDEX items_name ON items(name);"
                         "CREATE TABLE other(k TEXT); INSERT INTO other VALUES ('only');";
    ASSERT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    m_app = std::make_unique<PeloraxApp>(DocumentController::shared());
    m_app->launch({});
}

// The prompts are replaced before anything closes, so that no question holds up a closing window,
// and events are drained both before and after the program object goes.
void Journey::TearDown()
{
    // Leaving: whatever is unsaved is dropped without asking.
    DocumentPrompts prompts = DocumentPrompts::standard();
    prompts.askToSaveChanges = [](QWidget *, const QString &) { return UnsavedChangesChoice::discard; };
    DocumentController::shared().setPrompts(std::move(prompts));
    for (ProjectWindow *window : DocumentController::shared().documentWindows())
        window->close();
    // Sheets and tool windows are not document windows, so what the first loop left open is closed
    // here.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    test_support::drainEvents();
    m_app.reset();
    test_support::drainEvents();
    DocumentController::shared().setPrompts(DocumentPrompts::standard());
    DocumentController::shared().clearRecent();
    qputenv("HOME", m_oldHome);
}

// The new window is recognised by the growing count of document windows and taken from the end of
// that list; each null return has recorded a failure.
ProjectWindow *Journey::createProject()
{
    QWidget *create = await<QWidget>(QStringLiteral("Create a new project"));
    if (!create) {
        ADD_FAILURE() << "no welcome window";
        return nullptr;
    }
    const int before = int(DocumentController::shared().documentWindows().size());
    click(create);
    waitFor([&] { return DocumentController::shared().documentWindows().size() > before; });
    if (DocumentController::shared().documentWindows().size() <= before) {
        ADD_FAILURE() << "no project window";
        return nullptr;
    }
    ProjectWindow *window = DocumentController::shared().documentWindows().last();
    // A new user meets the introduction first.
    if (QAbstractButton *getStarted = await<QAbstractButton>(QStringLiteral("onboarding-get-started"), nullptr, 3000))
        click(getStarted);
    waitFor([&] { return !shown<QWidget>(QStringLiteral("onboarding-sheet")); });
    activate(window);
    return window;
}

// A failed ASSERT leaves just this function, and the caller goes on.
void Journey::addDatabase(ProjectWindow *window, const QString &file)
{
    SidebarView &sidebar = window->projectView().sidebar();
    const int before = sidebar.databaseList().count();
    click(await<QAbstractButton>(QStringLiteral("btn-add-database"), &sidebar));
    QWidget *form = await<QWidget>(QStringLiteral("database-add-form"));
    ASSERT_TRUE(form) << "no add form";
    // Set up before the click, since the click may not return until the dialog has been answered.
    whenShown<QFileDialog>([file](QFileDialog *dialog) { chooseFile(dialog, file); });
    click(await<QAbstractButton>(QStringLiteral("select-existing-file"), form));
    auto *submit = await<QAbstractButton>(QStringLiteral("form-submit"), form);
    ASSERT_TRUE(submit);
    ASSERT_TRUE(waitFor([&] { return submit->isEnabled(); })) << "the form does not take the file";
    click(submit);
    ASSERT_TRUE(waitFor([&] { return sidebar.databaseList().count() == before + 1; }));
    ASSERT_TRUE(waitFor([&] { return !shown<QWidget>(QStringLiteral("database-add-form")); }));
}

ProjectWindow *Journey::projectWithFixture()
{
    ProjectWindow *window = createProject();
    if (!window)
        return nullptr;
    addDatabase(window, fixture());
    QListWidget &list = window->projectView().sidebar().databaseList();
    // A row that is already current is not clicked again.
    if (list.count() > 0 && !list.currentItem()) {
        const QRect row = list.visualItemRect(list.item(0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    }
    waitFor([&] { return editor(window) != nullptr; });
    return window;
}

// The widget is looked up as a QPlainTextEdit, which is what makes the static_casts of its result
// valid.
QWidget *Journey::editor(ProjectWindow *window) const
{
    return shown<QPlainTextEdit>(QStringLiteral("sql-editor"), window);
}

void Journey::typeSql(ProjectWindow *window, const QString &sql)
{
    QWidget *target = editor(window);
    ASSERT_TRUE(target);
    target->setFocus();
    press(target, Qt::Key_A, Qt::ControlModifier);
    press(target, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(sql);
    press(target, Qt::Key_V, Qt::ControlModifier);
    // Waiting for the exact text keeps a following key press from reaching a half-filled editor.
    // Line breaks in `sql` must be \n, as toPlainText() gives them.
    ASSERT_TRUE(waitFor([&] { return static_cast<QPlainTextEdit *>(target)->toPlainText() == sql; }))
        << static_cast<QPlainTextEdit *>(target)->toPlainText().toStdString();
}

void Journey::runFromStart(ProjectWindow *window)
{
    QWidget *target = editor(window);
    ASSERT_TRUE(target);
    press(target, Qt::Key_Home, Qt::ControlModifier);
    press(target, Qt::Key_Return, Qt::ControlModifier);
}

// A result is known by its row count alone, so a table already on show with `rows` rows would
// match too.
QTableView *Journey::runQuery(ProjectWindow *window, const QString &sql, int rows)
{
    typeSql(window, sql);
    runFromStart(window);
    QTableView *table = nullptr;
    waitFor([&] {
        table = shownResult(window);
        return table && table->model() && table->model()->rowCount() == rows;
    });
    return table && table->model() && table->model()->rowCount() == rows ? table : nullptr;
}

// The window is activated first because Qt matches shortcuts against the active window.
void Journey::press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    activate(target->window());
    QTest::keyClick(target, key, modifiers);
}

void Journey::activate(QWidget *window)
{
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    // The offscreen platform does not always hand the activation back to a
    // window after another one closed; a user would click into it.
    if (!QTest::qWaitForWindowActive(window, 500))
        QApplication::setActiveWindow(window);
}

} // namespace journey
