#include "app/DemoInstallError.h"
#include "app/DemoProject.h"
#include "database_service/DatabaseContext.h"
#include "project/ApplicationResources.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace {

const QString databaseFile = QStringLiteral("pelorax-demo.sqlite");
// A package is a folder, not a single file, which is why the tests append paths such as
// /project.json to this name.
const QString projectFile = QStringLiteral("Pelorax-Demo-Project.pelorax");

// A file that cannot be opened gives an empty array, so a missing copy fails the comparison with
// its expected text.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Makes the parent folders first, so nested package paths can be written in one call. Earlier
// contents are replaced.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A resource folder of small stand-in files, and an empty target folder.
class DemoInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(resource(databaseFile), "database resource");
        writeFile(resource(projectFile + QStringLiteral("/project.json")), "project resource");
        writeFile(resource(projectFile + QStringLiteral("/data/databases.json")), "[]");
        // No file is written to the target here, so its folder must be made explicitly; the
        // installer does not create a missing one but throws.
        QDir().mkpath(target());
    }

    QString resource(const QString &name) const { return m_folder.filePath(QStringLiteral("resources/") + name); }
    // Without a name this is the target folder itself, with a slash at the end.
    QString target(const QString &name = {}) const { return m_folder.filePath(QStringLiteral("target/") + name); }
    void install() { installDemoProject(QUrl::fromLocalFile(target()), m_folder.filePath(QStringLiteral("resources"))); }

    // Names in the target folder, so that a stray partial copy shows too.
    QStringList targetEntries() const
    {
        return QDir(target()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // One for each test, removed with all its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
};

TEST_F(DemoInstallTest, CopiesBothIntoAnEmptyFolder)
{
    install();
    // Sorting by name is case-sensitive here, so the capital P of the project comes before the
    // small p of the database.
    EXPECT_EQ(targetEntries(), (QStringList{projectFile, databaseFile}));
    EXPECT_EQ(readAll(target(databaseFile)), "database resource");
    EXPECT_EQ(readAll(target(projectFile + QStringLiteral("/project.json"))), "project resource");
    EXPECT_EQ(readAll(target(projectFile + QStringLiteral("/data/databases.json"))), "[]");
}

TEST_F(DemoInstallTest, NeverReplacesExistingCopies)
{
    writeFile(target(databaseFile), "user's database");
    writeFile(target(projectFile + QStringLiteral("/project.json")), "user's project");
    install();
    EXPECT_EQ(readAll(target(databaseFile)), "user's database");
    EXPECT_EQ(readAll(target(projectFile + QStringLiteral("/project.json"))), "user's project");
    // The resource has a data folder and the user's project has none. Its absence shows that an
    // existing project is left alone as a whole and not filled up with missing parts.
    EXPECT_FALSE(QFileInfo::exists(target(projectFile + QStringLiteral("/data"))));
}

TEST_F(DemoInstallTest, RestoresOnlyTheDeletedProject)
{
    // Only the database is there beforehand, which is the state after a user has deleted the
    // project.
    writeFile(target(databaseFile), "user's database");
    install();
    EXPECT_EQ(readAll(target(databaseFile)), "user's database");
    EXPECT_EQ(readAll(target(projectFile + QStringLiteral("/project.json"))), "project resource");
}

TEST_F(DemoInstallTest, MissingResourceCopiesNothing)
{
    // Each pass leaves out one of the two resources and provides the other, in a folder of its own
    // so that the fixture's complete set is not used.
    for (const QString &missing : {projectFile, databaseFile}) {
        SCOPED_TRACE(missing.toStdString());
        QTemporaryDir folder;
        const QString resources = folder.filePath(QStringLiteral("resources"));
        QDir().mkpath(resources);
        if (missing != databaseFile)
            writeFile(resources + QLatin1Char('/') + databaseFile, "db");
        if (missing != projectFile)
            writeFile(resources + QLatin1Char('/') + projectFile + QStringLiteral("/project.json"), "p");
        // A missing resource is not an error for the caller, but the one that is present must not
        // be installed alone either, since the project and its database belong together.
        EXPECT_NO_THROW(installDemoProject(QUrl::fromLocalFile(target()), resources));
        EXPECT_TRUE(targetEntries().isEmpty());
    }
}

TEST_F(DemoInstallTest, UnreachableTargetThrowsAndCopiesNothing)
{
    writeFile(target(QStringLiteral("a-file")), "x");
    // Two ways for a target to be no folder: nothing exists at the path, or a plain file does.
    for (const QString &unreachable : {target(QStringLiteral("missing-folder")), target(QStringLiteral("a-file"))}) {
        SCOPED_TRACE(unreachable.toStdString());
        EXPECT_THROW(installDemoProject(QUrl::fromLocalFile(unreachable), m_folder.filePath(QStringLiteral("resources"))),
                     DemoInstallError);
    }
    // Also shows that the missing folder was not created on the way to the error.
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("a-file")});
}

// The database goes first: when its copy fails, the error is thrown and the
// project is not copied, so it never points at a database that is missing.
// The copy is made to fail whoever runs the test: the target folder lies so
// deep that the database's inner entry would pass the system's path length
// limit, while the project's files would still fit.
TEST_F(DemoInstallTest, AFailedDatabaseCopySkipsTheProject)
{
    // The database resource becomes a folder with a long entry inside, which lets its copy fail by
    // path length alone. The file has to be removed first to free the name.
    QFile::remove(resource(databaseFile));
    const QString longName(200, QLatin1Char('d'));
    writeFile(resource(databaseFile + QLatin1Char('/') + longName + QStringLiteral("/page")), "x");

    QString deep = target();
    // Each step adds a slash and at most 200 letters, which keeps every folder name within the
    // usual limit of 255. From 3750, for example, the last step adds 1 + 150 and ends at 3901. The
    // database's inner folder then needs 3901 + 20 + 201 = 4122 characters, above the 4096 of
    // Linux, while the project's longest file needs 3901 + 29 + 20 = 3950.
    while (deep.size() < 3900)
        deep += QLatin1Char('/') + QString(qMin<qsizetype>(200, 3900 - deep.size()), QLatin1Char('t'));
    ASSERT_TRUE(QDir().mkpath(deep));
    EXPECT_THROW(installDemoProject(QUrl::fromLocalFile(deep), m_folder.filePath(QStringLiteral("resources"))),
                 DemoInstallError);
    EXPECT_TRUE(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(DemoProjectURLTest, PointsIntoDocumentsWhetherOrNotInstalled)
{
    // Nothing is launched or installed in this session, so the URL has to come from the folder and
    // the name alone, without a look at the disk.
    gui_test::IsolatedSession session;
    const auto url = demoProjectURL();
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toLocalFile(), session.documents() + QLatin1Char('/') + projectFile);
    EXPECT_FALSE(QFileInfo::exists(url->toLocalFile()));
}

// Owns one read-only connection for the length of a test, independent of the program's own
// database code.
struct Sqlite
{
    // Read-only mode never creates a file, so a wrong path cannot pass as an empty database. The
    // result is not checked here: after a failed open, value() returns "<error>".
    explicit Sqlite(const QString &path) { sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Sqlite() { sqlite3_close(db); }
    // A copy would close the same handle a second time.
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    // The first column of the first row as text (BLOBs as hex), or "<error>".
    QString value(const char *sql) const
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return QStringLiteral("<error>");
        QString result;
        // No row and a NULL value both give an empty string. The text is copied into the QString
        // here because SQLite's own buffer is gone once the statement is finalized.
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3 *db = nullptr;
};

// The resources the build made: installed into an empty Documents folder, the
// package opens and its database entry finds the installed database.
TEST(DemoResourcesTest, InstalledProjectOpensOnItsDatabase)
{
    gui_test::IsolatedSession session;
    // Checked first, so that a build without the demo data fails with this hint and not with a
    // puzzling error further down.
    ASSERT_FALSE(applicationResourcePath(databaseFile).isEmpty()) << "the build puts the demo data under share/pelorax";
    installDemoProject(QUrl::fromLocalFile(session.documents()));

    const auto document = ProjectDocument::read(*demoProjectURL());
    const Project &project = *document->project();
    EXPECT_FALSE(project.metaInformation().name.isEmpty());
    // Has to stop the test on failure, because first() needs an entry.
    ASSERT_EQ(project.databases().size(), 1);
    const auto &database = project.databases().first();
    EXPECT_EQ(database->databaseContext()->name(), databaseFile);
    EXPECT_EQ(database->databaseContext()->mode(), FileMode::sandboxDocument);
    EXPECT_GE(database->editors().size(), 1);
    for (const auto &editor : database->editors())
        EXPECT_FALSE(editor->sql().trimmed().isEmpty());
    const auto file = database->databaseContext()->fileURL();
    ASSERT_TRUE(file.has_value());
    // The path must lead into this session's Documents folder, so the package cannot carry a fixed
    // location from the machine that built it.
    EXPECT_EQ(file->toLocalFile(), session.documents() + QLatin1Char('/') + databaseFile);

    const Sqlite demo(file->toLocalFile());
    // integrity_check answers with the single row "ok" when it finds nothing wrong.
    EXPECT_EQ(demo.value("PRAGMA integrity_check"), QStringLiteral("ok"));
    // foreign_key_check returns one row for each violation, so an empty result means that there
    // are none.
    EXPECT_EQ(demo.value("PRAGMA foreign_key_check"), QString());
    struct Expectation
    {
        const char *sql;
        const char *expected;
    };
    // SQLite gives comparisons as 1 or 0, so most facts expect "1". Indexes that SQLite makes
    // itself for keys have no SQL text and are left out of the count. The name check compares
    // bytes with characters: "é" is one character but two bytes in UTF-8, so at least one name
    // must go beyond ASCII.
    const Expectation facts[] = {
        {"SELECT count(*) >= 5 FROM sqlite_schema WHERE type = 'table'", "1"},
        {"SELECT count(*) >= 3 FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL", "1"},
        {"SELECT count(*) FROM sqlite_schema WHERE type = 'view'", "1"},
        {"SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'", "1"},
        {"SELECT count(*) > 0 FROM pragma_foreign_key_list('orders')", "1"},
        {"SELECT count(*) > 0 FROM customers WHERE email IS NULL OR city IS NULL", "1"},
        {"SELECT count(*) > 0 FROM customers WHERE length(CAST(name AS BLOB)) > length(name)", "1"},
        {"SELECT hex(substr(content, 1, 8)) FROM attachments WHERE mime_type = 'image/png'", "89504E470D0A1A0A"},
        {"SELECT CAST(substr(content, 1, 5) AS TEXT) FROM attachments WHERE mime_type = 'application/pdf'", "%PDF-"},
        {"SELECT count(DISTINCT typeof(content)) FROM attachments", "1"},
        {"SELECT hex(content) FROM attachments WHERE file_name = 'firmware.bin'", "000102FEFF7F800A0D1B"},
        // A table long enough to page through and to fill a statistics chart.
        {"SELECT count(*) >= 50000 FROM sensor_readings", "1"},
        {"SELECT count(*) > 0 FROM sensor_readings WHERE celsius IS NULL", "1"},
    };
    for (const auto &fact : facts)
        EXPECT_EQ(demo.value(fact.sql), QString::fromLatin1(fact.expected)) << fact.sql;
}

} // namespace
