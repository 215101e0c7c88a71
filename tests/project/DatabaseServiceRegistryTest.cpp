/*
 * Exercises the registry that keeps one service, one file record and one completion source per
 * database, using real SQLite files in a temporary folder. Requests go straight to the registry,
 * while context, size and removal changes reach it as posts on the shared NotificationCenter. That
 * center is common to all registries, so several tests run two of them side by side to see that
 * each reacts only to what concerns it. Reconnects and removal notices finish later, so the tests
 * run the event loop before they check the outcome.
 */
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "database_service/DatabaseServiceError.h"
#include "database_service/DatabaseServiceNotifications.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/AppSingleton.h"
#include "project/DatabaseServiceRegistry.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

using documents_test::makeContext;

// The completion source the editor module will provide; here only its
// identity matters.
class AutocompleteDataSource
{
public:
    explicit AutocompleteDataSource(DatabaseID id) : databaseId(id) {}
    DatabaseID databaseId;
};

namespace {

// Can be called again on the same file: the table is then kept and more rows are added, which is
// how a test makes the file grow. Each row holds 1000 characters, the hex form of 500 random
// bytes.
void createDatabase(const QString &path, int rows = 1)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // Closes the connection on every way out from here on, including a failed ASSERT, so the
    // helper does not keep the file open beside the registry.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    ASSERT_EQ(sqlite3_exec(db.get(), "CREATE TABLE IF NOT EXISTS t(x TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // One transaction around all the inserts spares a separate commit to disk for each row.
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i)
        sqlite3_exec(db.get(), "INSERT INTO t VALUES(hex(randomblob(500)))", nullptr, nullptr, nullptr);
    sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
}

// Counts as true only when the service answers with a bool that is true; an answer of the other
// kind reads as false.
bool isReadOnly(DatabaseService &service)
{
    const auto answer = service.isReadOnly();
    return std::holds_alternative<bool>(answer) && std::get<bool>(answer);
}

} // namespace

class DatabaseServiceRegistryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }

    void SetUp() override
    {
        path = folder.filePath("a.sqlite");
        createDatabase(path);
        context = makeContext(path, "a.sqlite");
    }

    // Delivers what is still queued while the members of the fixture, such as the temporary
    // folder, exist.
    void TearDown() override { documents_test::drainEvents(); }

    // The count tells a cached source from a newly made one. The lambda holds a pointer to the
    // fixture, so a registry given it must not outlive the test.
    DatabaseServiceRegistry::AutocompleteFactory countingFactory()
    {
        return [this](const std::shared_ptr<DatabaseMetadataService> &metadata) {
            ++autocompleteMade;
            return std::make_shared<AutocompleteDataSource>(metadata->id());
        };
    }

    // The context of the test database with its connection made read-only,
    // as the edit form would make it.
    [[nodiscard]] std::shared_ptr<DatabaseContext> readOnlyEdit() const
    {
        // Only the connection settings differ. Id and path stay the same, so the registry
        // recognizes the result as the database it already serves.
        ConnectionConfiguration readOnly;
        readOnly.connectionIsReadOnly = true;
        return std::make_shared<DatabaseContext>(context->filepath(), context->name(), context->id(), readOnly,
                                                 context->databaseConfig(), context->mode());
    }

    // Announces `edited` as the database's new context, for the registry
    // whose tag is `registryTag`, or for every registry without one.
    static void postContextChanged(const std::shared_ptr<DatabaseContext> &edited, const QVariant &registryTag = {})
    {
        QVariantMap userInfo{{AppNotifications::databaseIdKey, QVariant::fromValue(edited->id())},
                             {AppNotifications::databaseContextKey, QVariant::fromValue(edited)}};
        // Without a tag the key is left out altogether, which is what addresses the post to every
        // registry.
        if (registryTag.isValid())
            userInfo.insert(AppNotifications::serviceRegistryKey, registryTag);
        NotificationCenter::instance().post(AppNotifications::databaseContextChanged, userInfo);
    }

    documents_test::IsolatedSettings settings;
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<DatabaseContext> context;
    int autocompleteMade = 0;
};

TEST_F(DatabaseServiceRegistryTest, handsOutOneServicePerDatabase)
{
    DatabaseServiceRegistry registry;
    const auto first = registry.service(*context);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), context->id());
    // The same pointer, not just an equal service: callers asking for one database share a
    // connection.
    EXPECT_EQ(registry.service(*context), first);

    const QString otherPath = folder.filePath("b.sqlite");
    createDatabase(otherPath);
    const auto other = registry.service(*makeContext(otherPath));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    registry.close();
}

TEST_F(DatabaseServiceRegistryTest, aMissingFileGivesNothingAndCachesNothing)
{
    DatabaseServiceRegistry registry;
    const QString missing = folder.filePath("later.sqlite");
    const auto later = makeContext(missing);
    EXPECT_EQ(registry.service(*later), nullptr);
    EXPECT_EQ(registry.databaseFile(*later), std::nullopt);
    // Asking must not create the file, as opening a missing path with SQLite's default flags
    // would.
    EXPECT_FALSE(QFile::exists(missing));

    // The same context now succeeds, so the earlier failure cannot have been remembered.
    createDatabase(missing);
    EXPECT_NE(registry.service(*later), nullptr);
    EXPECT_NE(registry.databaseFile(*later), std::nullopt);
    registry.close();
}

TEST_F(DatabaseServiceRegistryTest, fileRecordIsCachedAndReadAgainWhenTheSizeMayHaveChanged)
{
    DatabaseServiceRegistry registry;
    const auto before = registry.databaseFile(*context);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->fileSize, QFileInfo(path).size());

    // Fifty more rows add about 50,000 bytes, enough to make the file larger on disk.
    createDatabase(path, 50);
    const qint64 grown = QFileInfo(path).size();
    ASSERT_GT(grown, before->fileSize);
    EXPECT_EQ(registry.databaseFile(*context)->fileSize, before->fileSize); // still the cached record

    NotificationCenter::instance().post(AppNotifications::databaseSizeMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(context->id())}});
    // No events are run between the post and this check, so the registry has to react while the
    // notification is being posted.
    EXPECT_EQ(registry.databaseFile(*context)->fileSize, grown);

    // A file that can no longer be read loses its record.
    QFile::resize(path, 10);
    // Ten bytes are less than the 100-byte header of an SQLite file, so there is no database left
    // to describe.
    NotificationCenter::instance().post(AppNotifications::databaseSizeMightHaveChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(context->id())}});
    EXPECT_EQ(registry.databaseFile(*context), std::nullopt);
    registry.close();
}

TEST_F(DatabaseServiceRegistryTest, reconnectsItsServiceWhenTheContextChanges)
{
    DatabaseServiceRegistry registry;
    const auto service = registry.service(*context);
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(isReadOnly(*service));

    const auto edited = readOnlyEdit();
    postContextChanged(edited);
    // The reconnect runs in the background. qWaitFor keeps the event loop going and asks again
    // until the new setting shows, for at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isReadOnly(*service); }, 5000));
    // The service is reconnected in place, so pointers that callers already hold stay the right
    // ones.
    EXPECT_EQ(registry.service(*context), service);
    registry.close();
}

// Packages copied in the file manager share their database ids: a change
// meant for one window's registry leaves another window's service alone.
TEST_F(DatabaseServiceRegistryTest, aChangeForAnotherRegistryIsLeftAlone)
{
    DatabaseServiceRegistry mine;
    DatabaseServiceRegistry theirs;
    const auto myService = mine.service(*context);
    const auto theirService = theirs.service(*context);
    ASSERT_NE(myService, nullptr);
    ASSERT_NE(theirService, nullptr);

    const auto edited = readOnlyEdit();
    postContextChanged(edited, mine.notificationTag());
    // Once the first service has changed, the notification has surely been handled; checking the
    // other one earlier would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isReadOnly(*myService); }, 5000));
    // Queued behind any reconnect the notification could have asked for.
    auto probe = theirService->isValid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.isFinished(); }, 5000));
    EXPECT_FALSE(isReadOnly(*theirService));
    mine.close();
    theirs.close();
}

// While a transaction is open the service keeps its connection; the registry
// tells its caller, so that an edit form can keep the settings in force.
TEST_F(DatabaseServiceRegistryTest, aRefusedReconnectIsPassedOn)
{
    DatabaseServiceRegistry registry;
    const auto service = registry.service(*context);
    ASSERT_NE(service, nullptr);
    // BEGIN has no matching COMMIT here, so the transaction stays open and autocommit is off, the
    // state in which a reconnect is refused.
    const auto begun = service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES ('open');"),
                                        ExecuteMode::stopOnFirstError);
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun.isFinished(); }, 5000));
    ASSERT_FALSE(service->autocommit());

    const auto edited = readOnlyEdit();
    QFuture<void> refused = registry.reconnect(*edited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.isFinished(); }, 5000));
    // The future carries the refusal as an exception, which waitForFinished throws again. The wait
    // above comes first so that the event loop runs until the future is done.
    EXPECT_THROW(refused.waitForFinished(), DatabaseServiceError);

    // Asked for through the notification, the refusal is announced.
    QSignalSpy failed(&registry, &DatabaseServiceRegistry::reconnectFailed);
    postContextChanged(edited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 5000));
    EXPECT_EQ(failed.at(0).at(0).value<DatabaseID>(), context->id());
    EXPECT_TRUE(failed.at(0).at(1).toString().contains(QStringLiteral("transaction")))
        << failed.at(0).at(1).toString().toStdString();
    // A refusal leaves everything as it was: the connection is still writable and the transaction
    // is still open.
    EXPECT_FALSE(isReadOnly(*service));
    EXPECT_FALSE(service->autocommit());

    // With the transaction finished the same request goes through.
    const auto committed = service->commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return committed.isFinished(); }, 5000));
    QFuture<void> accepted = registry.reconnect(*edited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.isFinished(); }, 5000));
    EXPECT_NO_THROW(accepted.waitForFinished());
    EXPECT_TRUE(isReadOnly(*service));
    registry.close();
}

TEST_F(DatabaseServiceRegistryTest, dropsEntriesOnlyForItsOwnRemovedService)
{
    // Both registries add to the same count, but only the first is asked for completion sources,
    // so the count speaks for it alone.
    DatabaseServiceRegistry mine(countingFactory());
    DatabaseServiceRegistry otherWindow(countingFactory());
    const auto service = mine.service(*context);
    ASSERT_NE(service, nullptr);
    // Fills the file record's entry, so that all three kinds of entry exist before anything
    // closes.
    ASSERT_TRUE(mine.databaseFile(*context));
    const auto source = mine.autocompleteDataSource(service->metadata());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(mine.autocompleteDataSource(service->metadata()), source);
    EXPECT_EQ(autocompleteMade, 1);

    // The other window's service for the same database closes.
    const auto foreign = otherWindow.service(*context);
    ASSERT_NE(foreign, nullptr);
    foreign->close();
    // The removal notice arrives through the event loop, so without this the next checks would run
    // before the registry had heard of it.
    documents_test::drainEvents();
    EXPECT_EQ(mine.service(*context), service);
    EXPECT_EQ(mine.autocompleteDataSource(service->metadata()), source);

    // Our own service closes: its three entries go.
    service->close();
    documents_test::drainEvents();
    const auto fresh = mine.service(*context);
    ASSERT_NE(fresh, nullptr);
    // The old service is still held by this test, so its address cannot be reused and differing
    // pointers do mean a new object.
    EXPECT_NE(fresh, service);
    EXPECT_NE(mine.autocompleteDataSource(fresh->metadata()), source);
    EXPECT_EQ(autocompleteMade, 2);

    // A late word of the closed service names it by its serial, which the
    // fresh one (possibly at the same address) does not carry.
    EXPECT_NE(fresh->instanceSerial(), service->instanceSerial());
    NotificationCenter::instance().post(
        DatabaseServiceNotifications::databaseServiceRemoved,
        {{DatabaseServiceNotifications::serviceObjectIdKey, QVariant::fromValue(qulonglong(service->instanceSerial()))},
         {DatabaseServiceNotifications::databaseIdKey, QVariant::fromValue(context->id())}});
    // The late notice carries the right database id, so a registry that matched by id alone would
    // drop the fresh service here.
    EXPECT_EQ(mine.service(*context), fresh);
    mine.close();
    otherWindow.close();
}

TEST_F(DatabaseServiceRegistryTest, closeClosesEverythingAndHandsOutNothing)
{
    DatabaseServiceRegistry registry(countingFactory());
    const auto service = std::dynamic_pointer_cast<DefaultDatabaseService>(registry.service(*context));
    ASSERT_NE(service, nullptr);
    // Taken before the close, because the closed registry has no service left to ask for it.
    const auto metadata = service->metadata();
    registry.close();
    EXPECT_TRUE(registry.isClosed());
    EXPECT_TRUE(service->isClosed());
    documents_test::drainEvents(); // the services' removal notices arrive after the close

    EXPECT_EQ(registry.service(*context), nullptr);
    EXPECT_EQ(registry.databaseFile(*context), std::nullopt);
    EXPECT_EQ(registry.autocompleteDataSource(metadata), nullptr);
    // Still zero: a closed registry refuses before it calls the factory, instead of making a
    // source and discarding it.
    EXPECT_EQ(autocompleteMade, 0);
}

TEST_F(DatabaseServiceRegistryTest, appSingletonClosesOnlyLiveRegistries)
{
    auto kept = std::make_unique<DatabaseServiceRegistry>();
    auto gone = std::make_unique<DatabaseServiceRegistry>();
    const auto service = std::dynamic_pointer_cast<DefaultDatabaseService>(kept->service(*context));
    ASSERT_NE(service, nullptr);
    // Kept only for comparison after the registry is destroyed; it must not be dereferenced.
    DatabaseServiceRegistry *goneAddress = gone.get();
    gone.reset();

    const auto live = AppSingleton::instance().registries();
    EXPECT_TRUE(live.contains(kept.get()));
    EXPECT_FALSE(live.contains(goneAddress));

    // A destroyed registry has to be off the list by now, since closing it here would touch freed
    // memory.
    AppSingleton::instance().closeAllRegistries();
    EXPECT_TRUE(kept->isClosed());
    EXPECT_TRUE(service->isClosed());
}
