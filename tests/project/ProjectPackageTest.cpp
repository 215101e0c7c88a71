/*
 * Exercises saving and loading of project packages, which are folders holding `project.json` and
 * `data/databases.json`. Most tests write a `sampleProject` into a temporary folder, disturb the
 * package or interrupt the save, then read it back and compare with `expectSameProject`. Others go
 * one level down to `PackageEntryFile`, for size limits and system errors, or one level up to
 * `ProjectDocument`, which adds a URL and an edited flag. Failures are expected as
 * `FileFormatError`, told apart by kind and sometimes by detail text.
 */
#include "project/FileFormatError.h"
#include "project/PackageEntryFile.h"
#include "project/ProjectDocument.h"
#include "project/ProjectPackage.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using documents_test::makeContext;

namespace {

// Thrown from the step callback of a write. It has a type of its own, so catching it cannot
// swallow a genuine `FileFormatError`.
struct SimulatedCrash
{
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QStringList sortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Each call makes new ids for the project and its tabs, so two samples are never equal although
// their visible content is. The crash test relies on this to tell the old project from the new
// one.
std::shared_ptr<Project> sampleProject()
{
    auto plain = std::make_shared<Database>(makeContext("/home/u/a b.sqlite", "a b.sqlite"));
    auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Requête"));
    tab->setSql(QStringLiteral("SELECT 'naïve', '日本語' -- 🚀\nFROM t;"));
    tab->setSelectedRanges({{0, 6}, {12, 3}});
    // 0.75 is exact in binary, so it can be compared with == after the trip through JSON. The
    // second tab gets no scroll position, which covers the optional key.
    tab->setScrollPercentage(0.75f);
    plain->appendEditor(tab);
    plain->appendEditor(std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL")));

    // A context read from a stored project keeps its bookmark bytes.
    QJsonObject stored = makeContext("/data/b.db", "b.db")->toJson();
    // The length 9 is given explicitly because the bytes start with a zero, which would otherwise
    // end the string at once. Base64 carries them through JSON unchanged.
    stored.insert("bookmarkData", QString::fromLatin1(QByteArray("\x00\x01opaque\xff", 9).toBase64()));
    auto bookmarked = std::make_shared<Database>(DatabaseContext::fromJson(stored));

    ProjectMetaInformation meta;
    meta.name = QStringLiteral("Mein Projekt");
    return std::make_shared<Project>(DatabaseList{plain, bookmarked}, meta);
}

void expectSameProject(const Project &a, const Project &b)
{
    EXPECT_EQ(a.metaInformation(), b.metaInformation());
    // Stops the helper when the lists differ, so that the loops below can index both sides with
    // the bounds of the left one.
    ASSERT_TRUE(databaseListsEqual(a.databases(), b.databases()));
    for (qsizetype i = 0; i < a.databases().size(); ++i) {
        const auto &left = a.databases().at(i);
        const auto &right = b.databases().at(i);
        // Bookmarks, selections and scroll positions are compared one by one, so a mismatch is
        // reported for the very field that was lost.
        EXPECT_EQ(left->databaseContext()->bookmarkData(), right->databaseContext()->bookmarkData());
        for (qsizetype t = 0; t < left->editors().size(); ++t) {
            EXPECT_EQ(left->editors().at(t)->selectedRanges(), right->editors().at(t)->selectedRanges());
            EXPECT_EQ(left->editors().at(t)->scrollPercentage(), right->editors().at(t)->scrollPercentage());
        }
    }
}

} // namespace

class ProjectPackageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }

    QString packagePath(const QString &name = QStringLiteral("Project.pelorax")) const { return folder.filePath(name); }

    // Made anew for each test and deleted with the fixture, so packages do not leak from one test
    // into the next.
    QTemporaryDir folder;
};

TEST_F(ProjectPackageTest, writesAndReadsBackAnEqualProjectWithExactKeys)
{
    const auto project = sampleProject();
    ProjectPackage::write(*project, packagePath());

    const auto read = ProjectPackage::read(packagePath());
    expectSameProject(*read, *project);
    EXPECT_EQ(read->databases().at(1)->databaseContext()->bookmarkData(), QByteArray("\x00\x01opaque\xff", 9));

    // The listing is sorted by name and must match exactly, so a stray extra file in the package
    // fails here.
    EXPECT_EQ(QDir(packagePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"data", "project.json"}));
    const QByteArray metaJson = readFile(packagePath() + "/project.json");
    EXPECT_FALSE(metaJson.contains('\n')); // compact
    const QJsonObject meta = QJsonDocument::fromJson(metaJson).object();
    // Comparing the whole key list catches added keys as well as missing ones.
    EXPECT_EQ(sortedKeys(meta), (QStringList{"id", "name"}));
    // On disk the id is upper case and without braces, unlike the form `QUuid` prints by default.
    EXPECT_EQ(meta.value("id").toString(), project->metaInformation().id.toString(QUuid::WithoutBraces).toUpper());

    const QJsonArray databases = QJsonDocument::fromJson(readFile(packagePath() + "/data/databases.json")).array();
    ASSERT_EQ(databases.size(), 2);
    const QJsonObject first = databases.at(0).toObject();
    EXPECT_EQ(sortedKeys(first), (QStringList{"database", "editors"}));
    const QJsonObject context = first.value("database").toObject();
    EXPECT_EQ(sortedKeys(context), (QStringList{"connectionConfig", "databaseConfig", "filepath", "id", "mode", "name"}));
    // The path is stored as a file URL, so the space in "a b.sqlite" becomes %20.
    EXPECT_EQ(context.value("filepath").toString(), QStringLiteral("file:///home/u/a%20b.sqlite"));
    EXPECT_EQ(context.value("mode").toString(), QStringLiteral("requiresSecurityScope"));
    EXPECT_EQ(sortedKeys(context.value("connectionConfig").toObject()),
              (QStringList{"analysisLimit", "connectionIsReadOnly", "enableDefensiveMode", "enableForeignKeys",
                           "gatherStatistics", "trustedSchema"}));
    EXPECT_EQ(context.value("databaseConfig").toObject(), (QJsonObject{{"journalMode", "dontChange"}}));
    const QJsonArray tabs = first.value("editors").toArray();
    EXPECT_EQ(sortedKeys(tabs.at(0).toObject()), (QStringList{"id", "label", "scrollPercentage", "selectedRanges", "sql"}));
    // This tab has no scroll position: the key is left out rather than written as null.
    EXPECT_EQ(sortedKeys(tabs.at(1).toObject()), (QStringList{"id", "label", "selectedRanges", "sql"}));
    EXPECT_TRUE(databases.at(1).toObject().value("database").toObject().contains("bookmarkData"));
}

TEST_F(ProjectPackageTest, toleratesOlderAndForeignContent)
{
    // Lower case on purpose, where the writer produces upper case: reading must accept both.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    writeFile(packagePath() + "/project.json", QStringLiteral(R"({"id":"%1","name":"old","extra":1})").arg(id).toUtf8());
    // Departs from what the writer produces in several ways: the database id is wrapped in an
    // object, `trustedSchema` and `enableDefensiveMode` are absent, the bookmark is null, and the
    // selection is a string that yields no ranges.
    writeFile(packagePath() + "/data/databases.json",
              R"([{"database":{"filepath":"file:///x.db","name":"x.db","id":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                   "connectionConfig":{"connectionIsReadOnly":true,"enableForeignKeys":false,"gatherStatistics":false,
                   "analysisLimit":50},"databaseConfig":{"journalMode":"wal"},"mode":"sandboxDocument","bookmarkData":null},
                   "editors":[{"id":"0b0e2f3a-1111-4222-8333-444455556666","label":"t","sql":"SELECT 1","selectedRanges":"@@"}]}])");
    writeFile(packagePath() + "/notes.txt", "ignored");

    const auto project = ProjectPackage::read(packagePath());
    EXPECT_EQ(project->metaInformation().id, QUuid::fromString(id));
    ASSERT_EQ(project->databases().size(), 1);
    const auto &context = *project->databases().first()->databaseContext();
    // Neither this key nor `enableDefensiveMode` is in the JSON above, so these two lines pin the
    // values used when they are absent: false and true.
    EXPECT_FALSE(context.connectionConfig().trustedSchema);
    EXPECT_TRUE(context.connectionConfig().enableDefensiveMode);
    EXPECT_TRUE(context.connectionConfig().connectionIsReadOnly);
    EXPECT_EQ(context.bookmarkData(), std::nullopt);
    ASSERT_EQ(project->databases().first()->editors().size(), 1);
    // An unusable selection costs only the selection; the tab itself is still loaded.
    EXPECT_TRUE(project->databases().first()->editors().first()->selectedRanges().isEmpty());
}

TEST_F(ProjectPackageTest, missingOrCorruptEntriesFailWithFileFormatError)
{
    ProjectPackage::write(*sampleProject(), packagePath());
    const QString meta = packagePath() + "/project.json";
    const QString databases = packagePath() + "/data/databases.json";
    // Both good files are kept in memory, because every case below deletes them and puts back only
    // what it needs.
    const QByteArray goodMeta = readFile(meta);
    const QByteArray goodDatabases = readFile(databases);

    // Each case spoils one file and leaves the other good, so the expected kind can only come from
    // the spoiled one. An absent file is `missingEntry`; one that is there but has the wrong shape
    // is `corrupt`.
    const struct {
        const char *what;
        QByteArray meta;      // empty: remove the file
        QByteArray databases; // empty: remove the file
        FileFormatError::Kind kind;
    } cases[] = {
        {"no project.json", {}, goodDatabases, FileFormatError::Kind::missingEntry},
        {"no databases.json", goodMeta, {}, FileFormatError::Kind::missingEntry},
        {"project.json not JSON", "{\"id\":", goodDatabases, FileFormatError::Kind::corrupt},
        {"project.json without id", R"({"name":"x"})", goodDatabases, FileFormatError::Kind::corrupt},
        {"databases.json an object", goodMeta, "{}", FileFormatError::Kind::corrupt},
        {"a tab without sql", goodMeta,
         R"([{"database":)" + QJsonDocument(makeContext("/x.db")->toJson()).toJson(QJsonDocument::Compact)
             + R"(,"editors":[{"id":"0b0e2f3a-1111-4222-8333-444455556666","label":"t"}]}])",
         FileFormatError::Kind::corrupt},
        {"a database without context", goodMeta, R"([{"editors":[]}])", FileFormatError::Kind::corrupt},
    };
    for (const auto &c : cases) {
        // Start from no files at all, so that nothing from the previous case remains where this
        // one wants a file missing.
        QFile::remove(meta);
        QFile::remove(databases);
        if (!c.meta.isEmpty())
            writeFile(meta, c.meta);
        if (!c.databases.isEmpty())
            writeFile(databases, c.databases);
        try {
            (void)ProjectPackage::read(packagePath());
            // Reached only if the read returned normally, which would mean the damage went
            // unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileFormatError &error) {
            EXPECT_EQ(error.kind(), c.kind) << c.what;
        }
    }
    try {
        (void)ProjectPackage::read(packagePath("Nowhere.pelorax"));
        ADD_FAILURE() << "no error for a missing package";
    } catch (const FileFormatError &error) {
        EXPECT_EQ(error.kind(), FileFormatError::Kind::missingEntry);
        // A package that does not exist at all is reported through its missing `project.json`.
        EXPECT_EQ(error.detail(), QStringLiteral("project.json"));
    }
}

TEST_F(ProjectPackageTest, aCrashAtAnyStepLeavesAWholePackage)
{
    using Step = ProjectPackage::WriteStep;
    // Throwing out of the callback ends the write at that step, as if the process had died there,
    // and leaves on disk whatever the earlier steps did.
    for (const Step crashAt : {Step::newPackageWritten, Step::oldPackageMovedAside, Step::newPackageInPlace}) {
        // A new folder for each step, so leftovers of one simulated crash cannot help or disturb
        // the next.
        QTemporaryDir place;
        const QString path = place.filePath("Crash.pelorax");
        const auto oldProject = sampleProject();
        ProjectPackage::write(*oldProject, path);
        const auto newProject = sampleProject();

        // Stays false if the write never reports the chosen step. The save then ran to its end,
        // and only the new project is acceptable.
        bool crashed = false;
        try {
            ProjectPackage::write(*newProject, path, [&](Step step) {
                if (step == crashAt) {
                    crashed = true;
                    throw SimulatedCrash{};
                }
            });
        } catch (const SimulatedCrash &) {
        }

        // Whatever step the save died at, the package reads whole: the old
        // project or the new one.
        const auto read = ProjectPackage::read(path);
        // The project id alone decides which side was read. The full comparison after it then
        // rejects a mix, such as the old `project.json` beside the new databases.
        const bool isOld = read->metaInformation() == oldProject->metaInformation();
        const bool isNew = read->metaInformation() == newProject->metaInformation();
        EXPECT_TRUE(isOld || isNew) << int(crashAt);
        expectSameProject(*read, isOld ? *oldProject : *newProject);
        if (!crashed) {
            EXPECT_TRUE(isNew);
        }

        // The next save finishes cleanly and leaves nothing behind.
        ProjectPackage::write(*newProject, path);
        expectSameProject(*ProjectPackage::read(path), *newProject);
        // `QDir::Hidden` matters here: packages set aside during a save have names starting with a
        // dot and would otherwise be missed.
        EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"Crash.pelorax"});
    }
}

TEST_F(ProjectPackageTest, aTrailingSlashNamesTheSamePackage)
{
    const auto project = sampleProject();
    // Written twice, so that both creating a package and replacing an existing one are covered
    // with the slash.
    ProjectPackage::write(*project, packagePath() + "/");
    ProjectPackage::write(*project, packagePath() + "/");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Project.pelorax"});
    // Also look inside: a path built by appending to "Project.pelorax/" would put its working
    // files into the package instead of beside it.
    EXPECT_EQ(QDir(packagePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"data", "project.json"}));
    expectSameProject(*ProjectPackage::read(packagePath() + "/"), *project);
}

TEST_F(ProjectPackageTest, aPackageLeftAsideByAnInterruptedSaveStaysReadable)
{
    const auto project = sampleProject();
    ProjectPackage::write(*project, packagePath());
    // Recreates by hand the moment when the old package has been moved aside and no new one is in
    // its place.
    ASSERT_TRUE(QDir().rename(packagePath(), folder.filePath(".Project.pelorax.previous")));

    // Reads under the usual path, where nothing exists now, so the content has to come from the
    // package set aside.
    expectSameProject(*ProjectPackage::read(packagePath()), *project);
    ProjectPackage::write(*project, packagePath());
    // Once a save has succeeded, the copy set aside is no longer needed and must be gone.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(".Project.pelorax.previous")));
    expectSameProject(*ProjectPackage::read(packagePath()), *project);
}

TEST_F(ProjectPackageTest, aFailedWriteIsReportedAndChangesNothing)
{
    // A plain file where the package's folder should be: no package can be
    // made below it, whoever runs the test.
    const QString blocker = folder.filePath("plain-file");
    writeFile(blocker, "x");
    const QUrl impossible = QUrl::fromLocalFile(blocker + "/Inner.pelorax");

    try {
        ProjectPackage::write(*sampleProject(), impossible.toLocalFile());
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError &error) {
        EXPECT_EQ(error.kind(), FileFormatError::Kind::writeFailed);
    }

    ProjectDocument document(sampleProject());
    // Set beforehand, so the checks below can show that a failed write does not clear the flag.
    document.setEdited(true);
    // The document must adopt the URL and drop the edited flag only after the write has succeeded;
    // otherwise unsaved work would look saved.
    EXPECT_THROW(document.write(impossible), FileFormatError);
    EXPECT_TRUE(document.isUntitled());
    EXPECT_TRUE(document.isEdited());
    EXPECT_EQ(readFile(blocker), QByteArray("x"));

    // A URL that is not a local file is refused for writing and for reading alike, with the same
    // error type as a failure on disk.
    EXPECT_THROW(document.write(QUrl(QStringLiteral("https://example.com/P.pelorax"))), FileFormatError);
    EXPECT_THROW((void)ProjectDocument::read(QUrl(QStringLiteral("https://example.com/P.pelorax"))), FileFormatError);
}

TEST_F(ProjectPackageTest, documentWritesASnapshotAndTracksItsState)
{
    ProjectDocument untitled(sampleProject());
    EXPECT_TRUE(untitled.isUntitled());
    EXPECT_FALSE(untitled.isEdited());
    // Makes the later check meaningful: the flag must go from true to false through the write.
    untitled.setEdited(true);

    const QUrl url = QUrl::fromLocalFile(packagePath("Doc.pelorax"));
    untitled.write(url);
    EXPECT_EQ(untitled.fileURL(), url);
    EXPECT_FALSE(untitled.isEdited());

    const auto reopened = ProjectDocument::read(url);
    EXPECT_EQ(reopened->fileURL(), url);
    EXPECT_FALSE(reopened->isEdited());
    // The reopened document is compared with the one in memory, which must itself be unchanged by
    // the write.
    expectSameProject(*reopened->project(), *untitled.project());

    ProjectDocument empty;
    // A new document already owns an empty project, so the project pointer can be used without a
    // load first.
    EXPECT_TRUE(empty.project()->databases().isEmpty());
    EXPECT_THROW((void)ProjectDocument::read(QUrl::fromLocalFile(packagePath("Missing.pelorax"))), FileFormatError);
}

TEST_F(ProjectPackageTest, entriesThatAreNoRegularFilesAreRefusedAtOnce)
{
    // A FIFO would block the open for ever, /dev/zero would fill the memory.
    const QString fifoPackage = packagePath("Fifo.pelorax");
    ProjectPackage::write(*sampleProject(), fifoPackage);
    const QString projectEntry = fifoPackage + "/" + ProjectPackage::projectFileName;
    // The good entry has to go first, since neither `mkfifo` nor `QFile::link` replaces an
    // existing file.
    ASSERT_TRUE(QFile::remove(projectEntry));
    // Mode 0600 lets the owner read it, so the refusal comes from the file's type and not from its
    // permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(projectEntry).constData(), 0600), 0);

    const QString zeroPackage = packagePath("Zero.pelorax");
    ProjectPackage::write(*sampleProject(), zeroPackage);
    const QString databasesEntry = zeroPackage + "/data/" + ProjectPackage::databasesFileName;
    ASSERT_TRUE(QFile::remove(databasesEntry));
    // The entry is a symbolic link to a device, so a check of the link's own name or location
    // would not reveal it.
    ASSERT_TRUE(QFile::link("/dev/zero", databasesEntry));

    for (const QString &package : {fifoPackage, zeroPackage}) {
        SCOPED_TRACE(package.toStdString());
        try {
            (void)ProjectPackage::read(package);
            ADD_FAILURE() << "no error";
        } catch (const FileFormatError &error) {
            // The entry exists, so the kind is `corrupt` and not `missingEntry`.
            EXPECT_EQ(error.kind(), FileFormatError::Kind::corrupt);
            EXPECT_TRUE(error.detail().contains("is not a regular file")) << error.what();
        }
    }
}

TEST_F(ProjectPackageTest, anEntryAboveTheSizeLimitIsRefused)
{
    const QString path = folder.filePath("big.json");
    writeFile(path, QByteArray(2048, ' '));
    // The limit is inclusive: 2048 bytes pass with a limit of 2048, and the same file fails with
    // 2047.
    EXPECT_EQ(PackageEntryFile::read(path, "big.json", 2048).size(), 2048);
    try {
        (void)PackageEntryFile::read(path, "big.json", 2047);
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError &error) {
        EXPECT_EQ(error.kind(), FileFormatError::Kind::corrupt);
        EXPECT_TRUE(error.detail().startsWith("big.json is larger than")) << error.what();
    }
}

TEST_F(ProjectPackageTest, savingThroughALinkedPackageKeepsTheLink)
{
    const QString target = packagePath("Real.pelorax");
    ProjectPackage::write(*sampleProject(), target);
    const QString link = packagePath("Linked.pelorax");
    ASSERT_TRUE(QFile::link(target, link));

    // A new name and an empty database list make the second write easy to tell from the first.
    ProjectMetaInformation meta;
    meta.name = QStringLiteral("Renamed");
    const Project changed(DatabaseList{}, meta);
    ProjectPackage::write(changed, link);

    // Replacing the package at the path as given would turn the link into a real folder and leave
    // the target with its old content. The save has to work on the target instead.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(ProjectPackage::read(target)->metaInformation().name, QStringLiteral("Renamed"));
    EXPECT_EQ(ProjectPackage::read(link)->metaInformation().name, QStringLiteral("Renamed"));
}

TEST_F(ProjectPackageTest, writeAndReadErrorsGiveTheSystemsReason)
{
    try {
        // Linux lets this device be opened, but writing to it fails with `ENOSPC`. That tests an
        // error after a successful open, as on a full disk.
        PackageEntryFile::write("/dev/full", "{}");
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError &error) {
        EXPECT_EQ(error.kind(), FileFormatError::Kind::writeFailed);
        // The system's text must end the detail, so the user sees the cause and not just that the
        // write failed.
        EXPECT_TRUE(error.detail().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.what();
    }

    const QString folderEntry = folder.filePath("folder.json");
    // A folder under the entry's name makes the open itself fail with `EISDIR`, the other path to
    // a write error.
    ASSERT_TRUE(QDir().mkpath(folderEntry));
    try {
        PackageEntryFile::write(folderEntry, "{}");
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError &error) {
        EXPECT_TRUE(error.detail().endsWith(QString::fromLocal8Bit(std::strerror(EISDIR)))) << error.what();
    }
}
