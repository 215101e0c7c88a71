/*
 * Checks how files are recognised as SQLite databases and how their size and header are read,
 * using real files in a temporary folder. isValidSQLiteFile answers yes or no, while databaseFile
 * returns the details or throws a DatabaseFileError whose kind and reason are compared. The two
 * differ on small files: an empty file and the bare 16-byte magic pass the first and fail the
 * second with headerTooShort.
 */
#include "database_service/DatabaseFileError.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/FileUtilities.h"
#include "support/TestDatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and names
// such as "empty.db" can be used again.
class DatabaseFileServiceTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        // The local QFile is closed on return, which flushes the bytes before the caller opens the
        // path. The check is an EXPECT because a fatal assertion cannot stand in a function that
        // returns a value.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString database(const QString &name)
    {
        const QString path = dir.filePath(name);
        runSqlScript(path, QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (1);"));
        return path;
    }

    // Turns the thrown error into a value to compare. An exception of another type passes through
    // and fails the test.
    DatabaseFileError::Kind readErrorOf(const QString &path)
    {
        try {
            (void)DefaultDatabaseFileService().databaseFile(path);
        } catch (const DatabaseFileError &error) {
            return error.kind();
        }
        // Reached only when nothing was thrown. The kind returned below is a filler; the recorded
        // failure makes the test fail even if the caller expected that very kind.
        ADD_FAILURE() << "reading " << path.toStdString() << " did not fail";
        return DatabaseFileError::Kind::headerTooShort;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DatabaseFileServiceTest, isValidSQLiteFileLooksAtSizeAndMagic)
{
    // An empty file is valid because SQLite takes one as a new database. "no-nul" has the right 15
    // characters but a space where the magic ends with a zero byte.
    const struct {
        QString path;
        bool valid;
    } cases[] = {
        {write(QStringLiteral("empty.db"), {}), true},
        {database(QStringLiteral("valid.db")), true},
        {write(QStringLiteral("magic-only"), QByteArray("SQLite format 3\0", 16)), true},
        {write(QStringLiteral("text.sql"), "SELECT 1; -- not a database, only some text\n"), false},
        {write(QStringLiteral("short"), "SQLite format"), false},
        {write(QStringLiteral("no-nul"), "SQLite format 3 and then more text"), false},
        {write(QStringLiteral("invalid-utf8"), QByteArray(16, '\xff')), false},
        {dir.filePath(QStringLiteral("missing.db")), false},
        {dir.path(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DefaultDatabaseFileService::isValidSQLiteFile(QUrl::fromLocalFile(c.path)), c.valid) << c.path.toStdString();
    // A URL that is not a local file is refused.
    EXPECT_FALSE(DefaultDatabaseFileService::isValidSQLiteFile(QUrl(QStringLiteral("https://example.invalid/x.db"))));
}

TEST_F(DatabaseFileServiceTest, databaseFileReadsSizeAndHeader)
{
    const QString path = database(QStringLiteral("valid.db"));
    const DatabaseFile file = DefaultDatabaseFileService().databaseFile(path);
    EXPECT_EQ(file.fileSize, QFileInfo(path).size());
    // The cast widens the page count first, so the product is computed in 64 bits.
    EXPECT_EQ(file.fileSize, qint64(file.header.databasePageCount) * file.header.effectivePageSize());
}

TEST_F(DatabaseFileServiceTest, databaseFileFailsWithoutAFullHeader)
{
    EXPECT_EQ(readErrorOf(write(QStringLiteral("empty.db"), {})), DatabaseFileError::Kind::headerTooShort);
    // The magic is right, but 16 bytes are less than SQLite's 100-byte header. The 200 bytes of
    // the next case are long enough, so there the magic is what fails.
    EXPECT_EQ(readErrorOf(write(QStringLiteral("short"), QByteArray("SQLite format 3\0", 16))), DatabaseFileError::Kind::headerTooShort);
    EXPECT_EQ(readErrorOf(write(QStringLiteral("text"), QByteArray(200, 'x'))), DatabaseFileError::Kind::notSQLiteFile);
    EXPECT_EQ(readErrorOf(dir.filePath(QStringLiteral("missing.db"))), DatabaseFileError::Kind::fileNotReadable);
}

// A FIFO would hold a reader until some writer comes; a device never ends.
// Both are refused before anything is read from them.
TEST_F(DatabaseFileServiceTest, onlyRegularFilesAreRead)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.db"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeroLink = dir.filePath(QStringLiteral("zero.db"));
    // The link's own name lies in the folder, but the device it leads to is what must be judged.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    // All four give the same kind, so the reason tells them apart. The missing file is expected to
    // carry the system's own message for ENOENT.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {fifo, QStringLiteral("is not a regular file")},
        {zeroLink, QStringLiteral("is not a regular file")},
        {dir.path(), QStringLiteral("is a folder")},
        {dir.filePath(QStringLiteral("missing.db")), qt_error_string(ENOENT)},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(DefaultDatabaseFileService::isValidSQLiteFile(QUrl::fromLocalFile(c.path)))
            << c.path.toStdString();
        try {
            (void)DefaultDatabaseFileService().databaseFile(c.path);
            ADD_FAILURE() << c.path.toStdString() << " was read";
        } catch (const DatabaseFileError &error) {
            EXPECT_EQ(error.kind(), DatabaseFileError::Kind::fileNotReadable);
            EXPECT_EQ(error.reason(), c.reason) << c.path.toStdString();
        }
    }
}

TEST_F(DatabaseFileServiceTest, fileSizeAtPathIsAbsentForMissingFilesAndFolders)
{
    EXPECT_EQ(fileSizeAtPath(write(QStringLiteral("five"), "12345")), 5);
    // An empty file has size 0, which must stay distinct from having no size at all.
    EXPECT_EQ(fileSizeAtPath(write(QStringLiteral("empty"), {})), 0);
    EXPECT_EQ(fileSizeAtPath(dir.filePath(QStringLiteral("missing"))), std::nullopt);
    EXPECT_EQ(fileSizeAtPath(dir.path()), std::nullopt);
    EXPECT_EQ(fileSizeAtPath(QString()), std::nullopt);
}
