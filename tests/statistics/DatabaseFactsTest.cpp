/*
 * Checks what is shown about one database: which lines the facts form lists, in what order and
 * wording, and when the connection settings among them are read again. The form tests build a real
 * SQLite file, let the view gather its facts on the event loop, and compare the rows with values
 * read from the file by other means. The row builder is also called directly with hand-made
 * settings, header and schema counts, which needs no waiting. Loads are asynchronous, so
 * expectations on loaded data come after a waitFor on that data.
 */
#include "statistics/ConnectionSettingsViewModel.h"
#include "statistics/DatabaseFacts.h"
#include "statistics/DatabaseMetadataView.h"
#include "statistics/DatabaseStatsViewModel.h"
#include "statistics/FactsFormView.h"
#include "statistics/StatisticsFormat.h"

#include "support/StatisticsTestSupport.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using statistics_test::TestDatabase;
using statistics_test::waitFor;

// "Label: value" for each value line, "--" for a divider, "[Title]".
QStringList lines(const QList<FactRow> &rows)
{
    QStringList result;
    for (const FactRow &row : rows) {
        switch (row.kind) {
        case FactRow::Kind::value:
            // Help is added in braces only where a row has some, so an expected line without
            // braces also proves that its help is empty.
            result.append(row.label + QStringLiteral(": ") + row.value
                          + (row.help.isEmpty() ? QString() : QStringLiteral(" {") + row.help + QLatin1Char('}')));
            break;
        case FactRow::Kind::divider:
            result.append(QStringLiteral("--"));
            break;
        case FactRow::Kind::title:
            result.append(QLatin1Char('[') + row.label + QLatin1Char(']'));
            break;
        }
    }
    return result;
}

// Only the list lengths matter to the callers, so the elements are default-constructed and no SQL
// is needed even for 1200 tables. Assigning sets both lists for a count of 0 too, unlike a default
// SchemaInformation.
SchemaInformation schemaOf(int tables, int indexes)
{
    SchemaInformation schema;
    schema.tables = QList<TableMeta>(tables);
    schema.indexes = QList<IndexMeta>(indexes);
    return schema;
}

// The header's change counter: a file written by this library is valid for it.
qint64 fileChangeCounter(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Read from the file itself and not through a connection, so a change that is still in a
    // write-ahead log is not seen here.
    const QByteArray header = file.read(100);
    // A big-endian 32-bit number at offset 24: bytes 0, 0, 1, 5 give 256 + 5 = 261. The first byte
    // is widened to qint64 before its shift, because 128 or more shifted by 24 does not fit an
    // int.
    return qint64(quint8(header[24])) << 24 | quint8(header[25]) << 16 | quint8(header[26]) << 8 | quint8(header[27]);
}

class DatabaseFactsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { statistics_test::ensureApplication(); }
    // Held for the whole of each test, because expected texts such as "65,536" depend on the
    // locale in force when the rows are built.
    statistics_test::EnglishLocale english;
};

TEST_F(DatabaseFactsTest, TheFormOfAFileWrittenHere)
{
    // A GeoPackage id, 64 KiB pages and a write-ahead log.
    TestDatabase db(QStringLiteral("PRAGMA page_size = 65536; PRAGMA application_id = 1196444487;"
                                   "CREATE TABLE features(id INTEGER PRIMARY KEY, name TEXT);"
                                   "CREATE TABLE layers(id INTEGER PRIMARY KEY);"
                                   "CREATE INDEX features_by_name ON features(name);"
                                   "PRAGMA journal_mode = wal;"));
    // Declared before the view, which works on this same object, so that it is destroyed after the
    // view.
    DatabaseStatsViewModel statistics(db.database, db.registry);
    DatabaseMetadataView view(db.database, db.registry, statistics);
    statistics.load();
    // This line needs the totals of the load started above. Once it is there, statistics.global()
    // can be dereferenced below.
    ASSERT_TRUE(waitFor([&] { return view.form().value(QStringLiteral("Space used")).has_value(); }));

    const qint64 pages = statistics_test::queryInteger(db.path, "PRAGMA page_count");
    // The space used is whole pages: 4 pages, for example, make 4 * 65,536 = 262,144 bytes. The
    // row shows the short form and has the exact count as its help.
    const QString bytes = StatisticsFormat::groupedBytes(pages * 65536);
    const QString size = StatisticsFormat::byteCount(pages * 65536);
    const QString version = QString::fromLatin1(sqlite3_libversion());
    // The whole form is compared, so a missing, extra or swapped line fails. QFileInfo::size() is
    // 0 for a file that does not exist, so the size line holds with or without a log. The payload
    // and unused figures come from the view model itself; those two lines check wording and place,
    // not the numbers.
    const QStringList expected{
        "SQLite3 lib version: " + version,
        "--",
        "Database file size: " + DatabaseFacts::fileSize({QFileInfo(db.path).size(), QFileInfo(db.path + "-wal").size(), {}}),
        "Database page count: " + QString::number(pages),
        "Page size (bytes/page): 65,536",
        "Version valid for: " + QString::number(fileChangeCounter(db.path)),
        "Last written using: SQLite version " + version,
        "--",
        "Application file format: OGC GeoPackage file",
        "--",
        "[Limits]",
        "Max page count: " + StatisticsFormat::grouped(statistics_test::queryInteger(db.path, "PRAGMA max_page_count")),
        "--",
        "[Settings]",
        "Foreign Keys: enabled",
        "Journal mode: wal",
        "Read only: no",
        "--",
        "Space used: " + size + " {" + bytes + "}",
        "User payload stored: " + StatisticsFormat::byteCount(statistics.global()->payload) + " {"
            + StatisticsFormat::groupedBytes(statistics.global()->payload) + "}",
        "Space unused: " + StatisticsFormat::byteCount(statistics.global()->unused) + " {"
            + StatisticsFormat::groupedBytes(statistics.global()->unused) + "}",
        "Tables & indexes: 3 (tables: 2, index: 1)",
    };
    EXPECT_EQ(lines(view.form().rows()), expected);
}

// Pages still in a write-ahead log that no one has checkpointed: the header
// on disk counts fewer pages than the connection sees.
TEST_F(DatabaseFactsTest, AWriteAheadLogNotYetCheckpointedCountsItsPages)
{
    TestDatabase db(QStringLiteral("PRAGMA journal_mode = wal; CREATE TABLE t(x);"));
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.path).constData(), &raw), SQLITE_OK);
    // Kept open to the end of the test. SQLite checkpoints the log and removes it when the last
    // connection closes, and the header on disk would then count every page.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> writer(raw, &sqlite3_close);
    // Automatic checkpoints are switched off before the insert, since they run on commit. The 3000
    // rows of 200 bytes, about 600,000 bytes in all, then stay in the log.
    ASSERT_EQ(sqlite3_exec(writer.get(),
                           "PRAGMA wal_autocheckpoint = 0;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                           " INSERT INTO t SELECT randomblob(200) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Counted through a connection, so the pages in the log are included.
    const qint64 pages = statistics_test::queryInteger(db.path, "PRAGMA page_count");
    const qint64 walSize = QFileInfo(db.path + "-wal").size();
    // Without a log the expectations below would prove nothing.
    ASSERT_GT(walSize, 0);

    DatabaseStatsViewModel statistics(db.database, db.registry);
    DatabaseMetadataView view(db.database, db.registry, statistics);
    ASSERT_TRUE(waitFor([&] { return view.form().value(QStringLiteral("Database page count")).has_value(); }));
    // Shows that the two counts really differ here, so the next expectation can pass only if the
    // form prefers the connection's count to the header's.
    EXPECT_NE(db.registry->databaseFile(*db.database->databaseContext())->header.databasePageCount, pages);
    EXPECT_EQ(view.form().value(QStringLiteral("Database page count")), StatisticsFormat::grouped(pages));
    EXPECT_EQ(view.form().value(QStringLiteral("Database file size")),
              StatisticsFormat::byteCount(QFileInfo(db.path).size()) + " + " + StatisticsFormat::byteCount(walSize)
                  + " in the write-ahead log");
}

TEST_F(DatabaseFactsTest, LinesFollowWhatIsKnown)
{
    DatabaseHeader header;
    header.pageSizeInBytes = 0x8000;
    header.databasePageCount = 1234567;
    header.versionValidFor = 12;
    // SQLite packs a version as major * 1,000,000 + minor * 1,000 + patch, so 3042000 is 3.42.0.
    // It differs from the library version below, so a mix-up of the two lines would show.
    header.sqliteVersionNumberLastWritten = SqliteVersionNumber{3042000};
    // The 0 is the size of the write-ahead log; with no log the size line is just "8 KB".
    const DatabaseFile file{8192, 0, header};
    ConnectionSettings settings;
    settings.sqliteVersion = QStringLiteral("3.40.1");
    // Shown as it stands. The journal mode and read-only settings are left as constructed, and
    // their rows then say N/A and yes.
    settings.foreignKeys = QStringLiteral("notSupported");

    // No totals are given, so the form ends at the divider after the settings, and the schema
    // alone brings no "Tables & indexes" line. The header's application id is not set, so the file
    // format line and its divider are left out too.
    const QStringList withFile = lines(DatabaseFacts::rows({settings, file, std::nullopt, schemaOf(1, 0)}));
    EXPECT_EQ(withFile, (QStringList{"SQLite3 lib version: 3.40.1", "--", "Database file size: 8 KB",
                                     "Database page count: 1,234,567", "Page size (bytes/page): 32,768",
                                     "Version valid for: 12", "Last written using: SQLite version 3.42.0", "--",
                                     "[Limits]", "Max page count: N/A", "--", "[Settings]",
                                     "Foreign Keys: notSupported", "Journal mode: N/A", "Read only: yes", "--"}));

    // Without the file's facts the version line is followed by the limits.
    const QStringList withoutFile = lines(DatabaseFacts::rows({settings, std::nullopt, DBGlobalStats{}, std::nullopt}));
    EXPECT_EQ(withoutFile.mid(0, 3), (QStringList{"SQLite3 lib version: 3.40.1", "--", "[Limits]"}));
    // Totals without a schema are not enough for the space lines either: the divider is still
    // last.
    EXPECT_EQ(withoutFile.last(), QStringLiteral("--"));
    // The settings are the one part the form cannot do without: all the others together give no
    // rows.
    EXPECT_TRUE(DatabaseFacts::rows({std::nullopt, file, DBGlobalStats{}, schemaOf(1, 0)}).isEmpty());

    // The header keeps the page size in 16 bits, too few for 65,536, so the file format stores 1
    // for that size.
    header.pageSizeInBytes = 1;
    EXPECT_EQ(DatabaseFacts::pageSize(header), 65536);
    struct Case
    {
        SchemaInformation schema;
        QString text;
    };
    // Exactly 1 takes the singular, 0 and larger counts the plural. Lists that were never set
    // count as 0, and the sum is grouped like its parts: 1200 + 2 gives 1,202.
    for (const Case &c : {Case{schemaOf(3, 1), "4 (tables: 3, index: 1)"}, Case{schemaOf(1, 0), "1 (table: 1, indexes: 0)"},
                          Case{SchemaInformation{}, "0 (tables: 0, indexes: 0)"},
                          Case{schemaOf(1200, 2), "1,202 (tables: 1,200, indexes: 2)"}})
        EXPECT_EQ(DatabaseFacts::tablesAndIndexes(c.schema), c.text);
}

TEST_F(DatabaseFactsTest, SettingsAreReadAgainOnTheirDatabasesJournalModeChange)
{
    TestDatabase db(QStringLiteral("CREATE TABLE t(x);"));
    // The callback refers to db, which is declared first and so outlives the model.
    ConnectionSettingsViewModel model(db.id(), [&] { return db.service(); });
    model.refresh();
    ASSERT_TRUE(waitFor([&] { return model.settings().has_value(); }));
    EXPECT_EQ(model.settings()->journalMode, QStringLiteral("delete"));
    auto run = db.service()->execute(QStringLiteral("PRAGMA journal_mode = wal;"), ExecuteMode::stopOnFirstError);
    ASSERT_TRUE(waitFor([&] { return run.isFinished(); }));

    // A notification that carries another database's id must not cause a new read.
    NotificationCenter::instance().post(AppNotifications::journalModeChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(DatabaseID::create())}});
    statistics_test::drainEvents();
    // Gives a wrongly started read time to answer; checked at once, the old value would prove
    // nothing.
    QTest::qWait(100);
    EXPECT_EQ(model.settings()->journalMode, QStringLiteral("delete"));

    NotificationCenter::instance().post(AppNotifications::journalModeChanged,
                                        {{AppNotifications::databaseIdKey, QVariant::fromValue(db.id())}});
    // The mode was already changed above, so the new value appears only because this notification
    // made the model read again.
    ASSERT_TRUE(waitFor([&] { return model.settings()->journalMode == QLatin1String("wal"); }));
    EXPECT_EQ(model.settings()->readOnly, QStringLiteral("no"));
    EXPECT_EQ(model.settings()->foreignKeys, QStringLiteral("enabled"));
}

} // namespace
