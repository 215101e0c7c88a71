/*
 * Checks the sheet that runs a file of SQL against the selected database, and the reader that
 * loads such a file. The sheet's tests work on real SQLite files in a temporary folder: they
 * choose a script, press buttons found by object name, turn the event loop until the view model
 * holds a success or an error, and then compare the labels, the buttons on show and the rows in
 * the file. The reader's tests call SqlFileReader::read directly and look at whether it returns a
 * text or an error.
 */
#include "execution/ImportView.h"
#include "execution/ImportViewModel.h"
#include "execution/SqlFileReader.h"

#include "project/CurrentDatabase.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/WarningBar.h"
#include "widgets/ElidedLabel.h"
#include "widgets/PlaceholderView.h"

#include "support/ExecutionTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace execution_test;
using test_support::waitFor;

namespace {

// The number of rows of `table` in the file at `path`, or -1 when it has no
// such table.
int rowCount(const QString &path, const char *table)
{
    // Preparing the count would fail without the table and leave no statement to step, so that
    // case is answered first.
    if (!tableExists(path, table))
        return -1;
    // A connection of its own sees only what has been committed, so the count tells whether the
    // import's transaction went through.
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.get(), (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &statement, nullptr);
    sqlite3_step(statement);
    const int count = sqlite3_column_int(statement, 0);
    // Must come before `db` goes out of scope: sqlite3_close refuses to close a connection that
    // still has an open statement.
    sqlite3_finalize(statement);
    return count;
}

class ImportViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("import-tests"); }

    void SetUp() override
    {
        path = folder.filePath(QStringLiteral("shop.sqlite"));
        // UNIQUE gives the scripts a way to fail half way: a second 'pen' breaks it after the
        // first has gone in.
        createDatabase(path, "CREATE TABLE items(name TEXT UNIQUE);");
        // Needs no tables: it only serves as another database to select while an import runs.
        createDatabase(folder.filePath(QStringLiteral("other.sqlite")), "");
        shop = databaseAt(path, QStringLiteral("Shop"));
        other = databaseAt(folder.filePath(QStringLiteral("other.sqlite")), QStringLiteral("Other"));
        current.setActiveDatabase(shop);
    }
    void TearDown() override
    {
        // Does nothing when a test has already closed the sheet itself.
        view.reset();
        // Lets a run whose sheet is gone end before the registry closes.
        test_support::drainEvents();
        registry->close();
    }

    static std::shared_ptr<Database> databaseAt(const QString &file, const QString &name)
    {
        return std::make_shared<Database>(std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(file), name, DatabaseID::create(), ConnectionConfiguration{},
            DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope));
    }

    // A file of SQL text in the test's folder.
    QUrl sqlFile(const QByteArray &bytes, const QString &name = QStringLiteral("import.sql"))
    {
        // WriteOnly truncates, so a second call with the same name replaces the earlier script.
        // What is still buffered is written when `file` is destroyed on return, before the sheet
        // can read it.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    ImportView &makeView()
    {
        // Replaces an earlier sheet, so a loop can call this again for a fresh one.
        view = std::make_unique<ImportView>(current, registry, [this] { ++dismissals; });
        // Takes the place of the file dialog. `chosen` is read at the press and not now, so a test
        // sets it just before it clicks.
        view->setFileChooser([this](QWidget *) { return chosen; });
        view->show();
        return *view;
    }

    // The type counts as well as the name: a label looked up as the default QPushButton gives
    // null.
    template <typename Widget = QPushButton>
    Widget *child(const char *name) const
    {
        return view->findChild<Widget *>(QString::fromLatin1(name));
    }

    // The texts of the buttons on show, left to right.
    QStringList visibleButtons() const
    {
        QStringList texts;
        // The order comes from this list and not from the layout, so a new button has to be added
        // here at its place or the tests will not see it. isVisible() is also false while the
        // sheet itself is hidden, which is why makeView() shows it.
        for (const char *name : {"import-cancel", "import-open-file", "import-open-different-file", "import-close",
                                 "import-execute"}) {
            if (auto *button = child(name); button && button->isVisible())
                texts << button->text();
        }
        return texts;
    }

    // Chooses `file`, asks to execute it and confirms.
    void runFile(const QUrl &file)
    {
        chosen = {file};
        child("import-open-file")->click();
        // A failed ASSERT leaves only this helper; the calling test goes on from there.
        ASSERT_TRUE(child("import-execute")->isVisible());
        // This press only opens the confirmation. The button stays disabled while the question is
        // open, so it cannot be asked twice.
        child("import-execute")->click();
        ASSERT_NE(view->confirmation(), nullptr);
        EXPECT_FALSE(child("import-execute")->isEnabled());
        EXPECT_EQ(view->confirmation()->text(),
                  QStringLiteral("Are you sure you want to execute all SQL statements in this file using the database at ")
                      + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded) + QStringLiteral("?"));
        auto *execute = view->confirmation()->findChild<QPushButton *>(QStringLiteral("import-confirm-execute"));
        ASSERT_NE(execute, nullptr);
        EXPECT_EQ(execute->text(), QStringLiteral("Execute SQL"));
        // Starts the run and returns without its result, so the caller has to wait for ended()
        // before it looks at the outcome.
        execute->click();
    }

    // Holds for either outcome, so a wait also ends at once when an import that should succeed
    // fails, and the checks after it show the difference.
    bool ended() const
    {
        return view->viewModel()->success().has_value() || view->viewModel()->errorMessage().has_value();
    }

    // The name must belong to a QLabel that exists, as the lookup is used directly.
    QString text(const char *name) const { return child<QLabel>(name)->text(); }

    // Declared first and so destroyed last, after the members that work on its files.
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<Database> shop;
    std::shared_ptr<Database> other;
    CurrentDatabase current;
    std::shared_ptr<DatabaseServiceRegistry> registry = std::make_shared<DatabaseServiceRegistry>();
    std::unique_ptr<ImportView> view;
    // What the next press of an open button gets from the chooser; an empty list stands for a
    // cancelled dialog.
    QList<QUrl> chosen;
    // Counts the sheet's requests to be closed. The callback does not destroy the sheet, so a test
    // can still look at it afterwards.
    int dismissals = 0;
};

TEST_F(ImportViewTest, withoutASelectedDatabaseItIsOnlyANotice)
{
    current.setActiveDatabase(nullptr);
    makeView();
    auto *notice = child<PlaceholderView>("import-no-database");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), QStringLiteral("An error occured"));
    EXPECT_EQ(notice->subtitle(), std::optional<QString>(QStringLiteral("Unable to import SQL - Please select a database first")));
    // Its only button closes the sheet.
    const QList<QPushButton *> buttons = view->findChildren<QPushButton *>();
    // findChildren() also returns hidden widgets, so a count of one shows that the import buttons
    // are absent and not merely hidden.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), QStringLiteral("Close"));
    buttons.first()->click();
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ImportViewTest, startsWithTheHintAndTakesOnlyOneLocalFile)
{
    makeView();
    EXPECT_EQ(view->size(), ImportView::sheetSize);
    EXPECT_EQ(text("import-heading"), QStringLiteral("Import SQL into: Shop"));
    EXPECT_TRUE(child<QLabel>("import-hint")->isVisible());
    EXPECT_EQ(text("import-hint"),
              QStringLiteral("Select a file with SQL statements (choose files that have the `.sql` extension).\n\n"
                             "Pelorax will execute all the SQL statements in a single transaction. Statements might "
                             "affect the schema and content of your database."));
    EXPECT_EQ(visibleButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Open .sql file…")}));

    const QUrl file = sqlFile("SELECT 1;", QStringLiteral("my dump.sql"));
    // A cancelled dialog, two files at once, a URL that names no file, and one that is not local.
    // The same sheet takes them all, so a refusal must not block the valid choice that follows.
    const QList<QList<QUrl>> refused = {{}, {file, file}, {QUrl(QStringLiteral("file:///"))},
                                        {QUrl(QStringLiteral("https://example.com/a.sql"))}};
    for (const QList<QUrl> &urls : refused) {
        chosen = urls;
        child("import-open-file")->click();
        EXPECT_FALSE(view->viewModel()->file().has_value());
    }
    chosen = {file};
    child("import-open-file")->click();
    EXPECT_FALSE(child<QLabel>("import-hint")->isVisible());
    auto *shownPath = child<ElidedLabel>("import-file-path");
    // The path shows percent-encoded, as in the confirmation: the space in "my dump.sql" becomes
    // %20. Eliding in the middle keeps both the start of the path and the file name readable.
    EXPECT_EQ(shownPath->text(), file.path(QUrl::FullyEncoded));
    EXPECT_TRUE(shownPath->text().endsWith(QStringLiteral("/my%20dump.sql")));
    EXPECT_EQ(shownPath->elideMode(), Qt::ElideMiddle);
    EXPECT_EQ(visibleButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Execute SQL statements")}));
    child("import-cancel")->click();
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ImportViewTest, aScriptThatSucceedsShowsItsDurationAndOnlyClose)
{
    makeView();
    runFile(sqlFile("INSERT INTO items VALUES ('pen'); INSERT INTO items VALUES ('ink');"));
    // No event loop turns between the click and these checks, so the click itself has to put the
    // sheet into its running state.
    EXPECT_TRUE(child<QProgressBar>("import-progress")->isVisible());
    EXPECT_FALSE(child("import-execute")->isEnabled());
    EXPECT_TRUE(child("import-cancel")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_FALSE(child<QProgressBar>("import-progress")->isVisible());
    EXPECT_TRUE(child<QWidget>("import-success")->isVisible());
    EXPECT_EQ(text("import-success-text"), QStringLiteral("Successfully executed the SQL statements"));
    // Only the beginning is compared, as the time taken differs from run to run.
    EXPECT_TRUE(text("import-success-duration").startsWith(QStringLiteral("Execution took: ")));
    EXPECT_EQ(visibleButtons(), QStringList{QStringLiteral("Close")});
    EXPECT_EQ(rowCount(path, "items"), 2);
    child("import-close")->click();
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ImportViewTest, aFailureShowsItsTextAndWhatItMeantForTheDatabase)
{
    struct Case {
        const char *name;
        QByteArray script;
        QString error;    // contained in the error text
        QString sentence; // under it
    };
    // The scripts all begin by creating `added`, so that table would betray a run that left
    // something behind. The first fails at its third statement, after real work that has to be
    // undone. The second is refused before it starts, since its COMMIT would make `added`
    // permanent. The third holds the bytes FF and FE, which occur in no UTF-8 text, and fails
    // while it is read.
    const Case cases[] = {
        {"failing statement",
         "CREATE TABLE added(a); INSERT INTO items VALUES ('pen'); INSERT INTO items VALUES ('pen');",
         QStringLiteral("UNIQUE constraint failed: items.name"),
         QStringLiteral("Importing the SQL file failed. The transaction was aborted.")},
        {"own commit", "CREATE TABLE added(a); COMMIT; INSERT INTO items VALUES ('pen');",
         QStringLiteral("The script cannot run as one transaction: its statement 2 is a COMMIT"),
         QStringLiteral("Nothing in the file was executed, so the database is unchanged.")},
        {"not UTF-8", "CREATE TABLE added(a); INSERT INTO items VALUES ('\xff\xfe');",
         QStringLiteral("The file is not UTF-8 text."),
         QStringLiteral("The file could not be read; nothing was executed.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeView();
        runFile(sqlFile(c.script));
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        EXPECT_TRUE(child<QWidget>("import-error")->isVisible());
        EXPECT_TRUE(text("import-error-text").contains(c.error)) << text("import-error-text").toStdString();
        EXPECT_FALSE(text("import-error-text").startsWith(QStringLiteral("Invalid statement")));
        EXPECT_EQ(text("import-error-sentence"), c.sentence);
        EXPECT_EQ(visibleButtons(),
                  (QStringList{QStringLiteral("Cancel"), QStringLiteral("Open a different .sql file…")}));
        // The missing table shows that changes to the schema are undone along with the rows. It
        // also means that the next case, which uses the same database, starts from the same state.
        EXPECT_FALSE(tableExists(path, "added"));
        EXPECT_EQ(rowCount(path, "items"), 0);
    }

    // Another file: the error goes before the dialog opens; cancelling it
    // leaves the sheet without a file.
    chosen = {};
    child("import-open-different-file")->click();
    EXPECT_FALSE(view->viewModel()->errorMessage().has_value());
    EXPECT_FALSE(child<QWidget>("import-error")->isVisible());
    EXPECT_EQ(visibleButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Open .sql file…")}));
}

TEST_F(ImportViewTest, aFileThatCannotBeOpenedIsReported)
{
    makeView();
    const QUrl file = sqlFile("SELECT 1;");
    // The file is gone before it is chosen. Choosing and confirming work on the path alone, so the
    // failure first appears when the run opens the file.
    QFile::remove(file.toLocalFile());
    runFile(file);
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_FALSE(text("import-error-text").isEmpty());
    EXPECT_EQ(text("import-error-sentence"), QStringLiteral("The file could not be read; nothing was executed."));
}

TEST_F(ImportViewTest, theNotificationsNameTheImportedDatabaseAndComeBeforeTheOutcome)
{
    makeView();
    struct Seen {
        QString name;
        DatabaseID database;
        // The answer of ended() at the moment of the notification; it could not be told
        // afterwards, when the outcome is there in any case.
        bool outcomeShown;
    };
    std::vector<Seen> seen;
    // Kept in a vector so that they last through the run, and declared after `seen`, which they
    // write to, so that they are destroyed before it.
    std::vector<NotificationObserver> observers;
    for (const QString &name :
         {AppNotifications::schemaMightHaveChanged, AppNotifications::databaseSizeMightHaveChanged}) {
        observers.push_back(NotificationCenter::instance().observe(name, nullptr, [&](const Notification &n) {
            seen.push_back({n.name, n.userInfo.value(AppNotifications::databaseIdKey).value<DatabaseID>(), ended()});
        }));
    }
    runFile(sqlFile("INSERT INTO items VALUES ('pen');"));
    // The selection moves on while the file runs.
    current.setActiveDatabase(other);
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, AppNotifications::schemaMightHaveChanged);
    EXPECT_EQ(seen[1].name, AppNotifications::databaseSizeMightHaveChanged);
    for (const Seen &s : seen) {
        // Other is selected by now, but the notifications must carry the id of Shop, which the
        // sheet was opened for. The row count below checks that the data went there too.
        EXPECT_EQ(s.database, shop->databaseContext()->id());
        EXPECT_FALSE(s.outcomeShown);
    }
    EXPECT_EQ(rowCount(path, "items"), 1);
}

TEST_F(ImportViewTest, anOutcomeAfterTheSheetClosedGoesToTheWarningBar)
{
    WarningBar bar;
    makeView();
    view->setWarningBar(&bar);
    PostedNotifications posted;
    runFile(sqlFile("INSERT INTO items VALUES ('pen'); INSERT INTO items VALUES ('pen');"));
    // Comes right after the click, before the event loop turns, so the outcome finds no sheet to
    // show it. The bar is a local of the test and outlives the sheet.
    view.reset();
    ASSERT_TRUE(waitFor([&] { return bar.show(); }));
    EXPECT_TRUE(bar.message().startsWith(QStringLiteral("Importing the SQL file failed. The transaction was aborted. ")));
    EXPECT_TRUE(bar.message().contains(QStringLiteral("UNIQUE constraint failed: items.name")));
    // A run that was rolled back posts both notifications as well.
    EXPECT_EQ(posted.names(), "DatabaseSizeMightHaveChanged,SchemaMightHaveChanged");
}

// Return in the confirmation must not run the import: its default button is
// Cancel.
TEST_F(ImportViewTest, returnInTheConfirmationRunsNothing)
{
    makeView();
    // The steps of runFile() are repeated here because it would press the confirming button
    // itself.
    chosen = {sqlFile("INSERT INTO items VALUES ('pen');")};
    child("import-open-file")->click();
    child("import-execute")->click();
    QMessageBox *confirmation = view->confirmation();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(waitFor([&] { return confirmation->isVisible(); }));
    EXPECT_EQ(confirmation->defaultButton(), confirmation->button(QMessageBox::Cancel));
    QTest::keyClick(confirmation, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !view->viewModel()->isPresentingConfirm(); }));
    EXPECT_FALSE(view->viewModel()->importInProgress());
    // Gives a run started by mistake the chance to report its outcome before the checks that there
    // is none.
    test_support::drainEvents();
    EXPECT_FALSE(ended());
    EXPECT_EQ(rowCount(path, "items"), 0);
    // Declining keeps the chosen file, so it can be executed after all.
    EXPECT_TRUE(child("import-execute")->isEnabled());
}

// A file that reports no size (as those under /proc do) is read to its end:
// its text runs, here into a syntax error, instead of importing nothing.
TEST_F(ImportViewTest, aFileThatReportsNoSizeIsReadToItsEnd)
{
    makeView();
    runFile(QUrl::fromLocalFile(QStringLiteral("/proc/self/status")));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    ASSERT_TRUE(view->viewModel()->errorMessage().has_value());
    EXPECT_TRUE(view->viewModel()->errorMessage()->contains(QStringLiteral("syntax error")))
        << view->viewModel()->errorMessage()->toStdString();
}

TEST(SqlFileReaderTest, readsUtf8WithoutItsByteOrderMarkAndRefusesWhatIsTooLarge)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("a.sql")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // EF BB BF is the UTF-8 byte order mark, which must not reach SQLite as part of the first
    // statement. C3 A9 is an é and has to come through unchanged.
    file.write("\xEF\xBB\xBFSELECT '\xC3\xA9';");
    file.close();
    const auto text = SqlFileReader::read(file.fileName());
    ASSERT_TRUE(std::holds_alternative<SqlFileReader::Text>(text));
    EXPECT_EQ(*std::get<SqlFileReader::Text>(text), std::string("SELECT '\xC3\xA9';"));

    // The file has 15 bytes, 3 of the mark and 12 of text, which is over the limit of 4 given
    // here.
    const auto tooLarge = SqlFileReader::read(file.fileName(), 4);
    ASSERT_TRUE(std::holds_alternative<SqlFileReader::Error>(tooLarge));
    EXPECT_TRUE(std::get<SqlFileReader::Error>(tooLarge).message.startsWith(
        QStringLiteral("The file is too large to import: ")));
}

// Only regular files are read, and none of the others holds the reader: a
// FIFO would block its open for ever, a device would give nothing or never
// end.
TEST(SqlFileReaderTest, readsOnlyRegularFiles)
{
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("x.sql")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    struct Case {
        QString path;
        QString message;
    };
    for (const Case &c : {Case{QFile::decodeName(fifo), QStringLiteral("The file is not a regular file.")},
                          Case{QStringLiteral("/dev/zero"), QStringLiteral("The file is not a regular file.")},
                          Case{folder.path(), QStringLiteral("The file is a folder.")}}) {
        // Reads on another thread, so that a blocked read becomes a failure after 30 seconds and
        // does not hang the test program.
        auto reading = std::async(std::launch::async, [&] { return SqlFileReader::read(c.path); });
        if (reading.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
            // Lets a reader stuck in the FIFO's open go, then fails.
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            // A future from std::async waits for its thread when it is destroyed, so without a
            // writer to release the FIFO the return in FAIL would hang as well. With O_NONBLOCK
            // the open itself cannot block: it gives -1 when nobody is reading.
            if (writer >= 0)
                ::close(writer);
            FAIL() << "the read of " << c.path.toStdString() << " blocked";
        }
        const auto outcome = reading.get();
        ASSERT_TRUE(std::holds_alternative<SqlFileReader::Error>(outcome)) << c.path.toStdString();
        EXPECT_EQ(std::get<SqlFileReader::Error>(outcome).message, c.message);
    }
    // Counts as a regular file by its type although it reports no size, so it must be read and not
    // refused.
    const auto status = SqlFileReader::read(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(std::holds_alternative<SqlFileReader::Text>(status));
    EXPECT_NE(std::get<SqlFileReader::Text>(status)->find("Name:"), std::string::npos);
}

// A read can be stopped between its slices, so that it never keeps the
// program from quitting.
TEST(SqlFileReaderTest, aReadStopsWhenAsked)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("big.sql")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Makes a file of 16 MiB without writing its content, long enough that one slice does not
    // finish it.
    ASSERT_TRUE(file.resize(qint64(16) << 20));
    file.close();
    int asked = 0;
    // The first question is answered with no (1 > 1) and the second with yes (2 > 1), so the read
    // goes on once and then stops. A count of 2 shows that it does not ask again after the yes.
    const auto outcome = SqlFileReader::read(file.fileName(), SqlFileReader::maximumSize, [&] { return ++asked > 1; });
    ASSERT_TRUE(std::holds_alternative<SqlFileReader::Error>(outcome));
    EXPECT_EQ(asked, 2);
}

} // namespace
