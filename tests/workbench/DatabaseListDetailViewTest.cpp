/*
 * Checks a database row of the list: its status symbols, size text, buttons and path popover. A
 * row is built over a database with the fixture's registry and navigator, and its labels and
 * buttons are then looked up by object name. The setup status is settled asynchronously, so tests
 * wait for it before reading what depends on it. The size is read again when a
 * databaseSizeMightHaveChanged notification carries the row's own database id.
 */
#include "workbench/DatabaseListDetailView.h"
#include "workbench/DatabaseRowStatus.h"

#include "project/ByteCountFormat.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/SheetNavigator.h"
#include "widgets/ElidedLabel.h"
#include "widgets/FilePathView.h"

#include "support/DatabaseListTestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

using namespace workbench_test;
using Status = DatabaseRowStatus::ReadOnlyStatus;

namespace {

class DatabaseListDetailViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Runs when the rows, which are locals of the test body, are already gone, and before the
    // members are destroyed.
    ~DatabaseListDetailViewTest() override { registry->close(); }

    // Builds a row as a list would, except that its statistics action merely records the database
    // in statisticsOpened. The callback captures the fixture, so the row must not outlive it.
    std::unique_ptr<DatabaseListDetailView> row(const std::shared_ptr<Database> &database)
    {
        auto view = std::make_unique<DatabaseListDetailView>(
            database, registry, navigator,
            [this](const std::shared_ptr<Database> &opened, const std::shared_ptr<DatabaseServiceRegistry> &) {
                statisticsOpened.append(opened);
            });
        return view;
    }

    // Finds a child by type and object name; the result is null if either does not match.
    template <typename T> static T *part(const DatabaseListDetailView &view, const char *name)
    {
        return view.findChild<T *>(QLatin1String(name));
    }

    // Posts through the shared notification centre, so a row is reached the same way as in the
    // application.
    static void postSize(const QVariantMap &userInfo)
    {
        NotificationCenter::instance().post(AppNotifications::databaseSizeMightHaveChanged, userInfo);
    }

    Session session;
    std::shared_ptr<DatabaseServiceRegistry> registry = std::make_shared<DatabaseServiceRegistry>();
    SheetNavigator navigator;
    // Databases whose statistics button was clicked, in order of the clicks.
    QList<std::shared_ptr<Database>> statisticsOpened;
};

TEST_F(DatabaseListDetailViewTest, theRowTellsMissingReadOnlyAndWritableFilesApart)
{
    // One kind of file with the state and texts expected of its row.
    struct Case
    {
        const char *name;
        bool create;
        bool readOnly;
        bool setupCorrectly;
        Status status;
        const char *symbol;
        const char *toolTip;
    };
    // The missing file has no read-only state to report, hence "unknown". The two existing files
    // differ in the connection's read-only setting alone, so the lock symbol follows the
    // configuration here and not file permissions.
    const Case cases[] = {
        {"missing", false, false, false, Status::unknown, "questionmark.circle", "Read-only status unknown"},
        {"read only", true, true, true, Status::readOnly, "lock.fill", "Read only"},
        {"writable", true, false, true, Status::readWrite, "lock.open", "Read/write"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = session.path(QString::fromLatin1(c.name) + QStringLiteral(".sqlite"));
        if (c.create)
            createDatabase(path);
        ConnectionConfiguration configuration;
        configuration.connectionIsReadOnly = c.readOnly;
        const auto database = databaseEntry(path, QString::fromLatin1(c.name), configuration);
        const auto view = row(database);

        EXPECT_EQ(part<ElidedLabel>(*view, "database-row-name")->text(), QString::fromLatin1(c.name));
        // The wait ends as soon as the status agrees. It is compared again after pending events
        // have run, so that a late answer which changes it is noticed.
        ASSERT_TRUE(waitFor([&] { return view->status().isSetupCorrectly() == c.setupCorrectly; }));
        drainEvents();
        EXPECT_EQ(view->status().isSetupCorrectly(), c.setupCorrectly);
        EXPECT_EQ(view->status().readOnlyStatus(), c.status);
        QLabel *readOnly = part<QLabel>(*view, "database-row-read-only");
        EXPECT_EQ(readOnly->property("symbol").toString(), QString::fromLatin1(c.symbol));
        EXPECT_EQ(readOnly->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_EQ(part<QLabel>(*view, "database-row-icon")->property("symbol").toString(),
                  c.setupCorrectly ? QStringLiteral("doc.circle.fill") : QStringLiteral("xmark.circle.fill"));
        QLabel *notice = part<QLabel>(*view, "database-row-notice");
        EXPECT_EQ(notice->text(), QStringLiteral("Database file is not accessible"));
        // The row is not shown in this test, so isVisible() would be false throughout;
        // isVisibleTo() tells whether the notice would appear with the row.
        EXPECT_EQ(notice->isVisibleTo(view.get()), !c.setupCorrectly);
        EXPECT_EQ(part<QToolButton>(*view, "database-row-statistics")->isEnabled(), c.setupCorrectly);
        // A missing file leaves the size empty instead of showing a size of zero.
        EXPECT_EQ(part<QLabel>(*view, "database-row-size")->text(),
                  c.create ? QStringLiteral("Size: ") + formatFileByteCount(QFileInfo(path).size()) : QString());

        part<QToolButton>(*view, "database-row-statistics")->click();
        // click() does nothing on a disabled button, so the row of the missing file records no
        // database.
        EXPECT_EQ(statisticsOpened.size(), c.setupCorrectly ? 1 : 0);
        statisticsOpened.clear();
        part<QToolButton>(*view, "database-row-edit")->click();
        EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::showEditDatabaseForm(database));
        // Resets the shared navigator, so the next row's edit button has to set the destination
        // itself.
        navigator.setSheetDestination(SheetNavigator::Destination::none());
    }
    // Raw values map to states, 0 being read only and 2 unknown; 3 lies past the last one and
    // gives no value instead of a wrong state.
    EXPECT_EQ(DatabaseRowStatus::fromRawValue(0), Status::readOnly);
    EXPECT_EQ(DatabaseRowStatus::fromRawValue(2), Status::unknown);
    EXPECT_EQ(DatabaseRowStatus::fromRawValue(3), std::nullopt);
}

TEST_F(DatabaseListDetailViewTest, aTextFileAndAFileDeletedWhileOpenAreNotSetUpCorrectly)
{
    const QString notes = session.path(QStringLiteral("notes.db"));
    {
        // The inner block closes the file, and so writes out its contents, before the row looks at
        // it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 50 lines of 38 bytes make 1900 bytes. The text mentions SQLite but does not begin with
        // the header of a database file, so neither the word nor the .db suffix may be enough.
        file.write(QByteArray("Shopping: milk, bread, a SQLite book.\n").repeated(50));
    }
    const auto notesEntry = databaseEntry(notes, QStringLiteral("notes"));
    const auto text = row(notesEntry);
    ASSERT_TRUE(waitFor([&] { return !text->status().isSetupCorrectly(); }));

    const QString path = session.path(QStringLiteral("shop.sqlite"));
    createDatabase(path);
    const auto shop = databaseEntry(path, QStringLiteral("shop"));
    const auto view = row(shop);
    drainEvents();
    // Leaves time for a late failure to arrive, so that the status asserted next is not just one
    // that had yet to be updated.
    QTest::qWait(200);
    ASSERT_TRUE(view->status().isSetupCorrectly());
    // From here on the same row must notice by itself that the file has gone and, later, that it
    // is back.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(waitFor([&] { return !view->status().isSetupCorrectly(); }));
    EXPECT_EQ(part<QLabel>(*view, "database-row-icon")->property("symbol").toString(), QStringLiteral("xmark.circle.fill"));
    // Put back, the file is checked again.
    createDatabase(path);
    EXPECT_TRUE(waitFor([&] { return view->status().isSetupCorrectly(); }));
}

TEST_F(DatabaseListDetailViewTest, theSizeIsReadAgainAfterTheRegistryRefreshedItForItsOwnDatabaseOnly)
{
    const QString path = session.path("grow.sqlite");
    createDatabase(path);
    const auto database = databaseEntry(path, QStringLiteral("grow"));
    const auto other = databaseEntry(session.path("other.sqlite"), QStringLiteral("other"));
    const auto view = row(database);
    QLabel *size = part<QLabel>(*view, "database-row-size");
    const QString before = size->text();
    ASSERT_EQ(before, QStringLiteral("Size: ") + formatFileByteCount(QFileInfo(path).size()));

    // The two-million-byte blob makes the file grow enough to change the formatted size; the
    // assertion below makes sure that the two texts really differ.
    createDatabase(path, "CREATE TABLE big(b); INSERT INTO big VALUES (zeroblob(2000000));");
    const QString after = QStringLiteral("Size: ") + formatFileByteCount(QFileInfo(path).size());
    ASSERT_NE(after, before);

    // None of these three may refresh the row: the first has no id, the second has a string where
    // an id belongs, and the third names another database. The old text must remain although the
    // file has already grown.
    postSize({});
    postSize({{AppNotifications::databaseIdKey, QStringLiteral("not an id")}});
    postSize({{AppNotifications::databaseIdKey, QVariant::fromValue(other->id())}});
    EXPECT_EQ(size->text(), before);
    postSize({{AppNotifications::databaseIdKey, QVariant::fromValue(database->id())}});
    EXPECT_EQ(size->text(), after);
}

TEST_F(DatabaseListDetailViewTest, thePathPopoverCopiesThePlainPath)
{
    // The spaces in the folder and file names would show up as %20 if a URL were copied instead of
    // the path.
    QDir(session.folder.path()).mkdir(QStringLiteral("My Files"));
    const QString path = session.path("My Files/My DB.sqlite");
    createDatabase(path);
    const auto database = databaseEntry(path, QStringLiteral("My DB"));
    const auto view = row(database);
    view->show();
    QToolButton *pathButton = part<QToolButton>(*view, "database-row-path");

    pathButton->click();
    QFrame *popover = view->pathPopover();
    ASSERT_NE(popover, nullptr);
    auto *pathView = popover->findChild<FilePathView *>();
    ASSERT_NE(pathView, nullptr);
    // Clears what an earlier copy may have left, so that the text found next comes from
    // copyPath().
    QGuiApplication::clipboard()->clear();
    pathView->copyPath();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);

    // The same button closes the popover again; its absence is checked after pending events have
    // run.
    pathButton->click();
    drainEvents();
    EXPECT_EQ(view->pathPopover(), nullptr);
}

} // namespace
