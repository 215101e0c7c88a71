/*
 * Checks how the 100-byte header at the start of an SQLite file is decoded, first from byte arrays
 * built by hand and then from files that SQLite wrote. The hand-built cases start from a zeroed
 * block holding just the magic string, then set big-endian values at fixed offsets or damage one
 * property at a time. The file cases run a script and compare the decoded header with what the
 * script asked for and what the linked SQLite library reports. The last two tests need no bytes,
 * since they turn plain numbers into version text and format names.
 */
#include "database_service/DatabaseFileError.h"
#include "database_service/DatabaseHeader.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "support/TestDatabaseFile.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray validHeaderBytes()
{
    QByteArray bytes(DatabaseHeader::size, '\0');
    // The explicit length keeps the closing NUL, which belongs to the magic. Without it the
    // QByteArray would stop at 15 bytes, and replacing 16 bytes by 15 would shrink the block to
    // 99.
    bytes.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    return bytes;
}

// Writes through a raw pointer without a bounds check, so offset + 4 must not exceed the size of
// the array.
void putU32(QByteArray &bytes, int offset, quint32 value)
{
    qToBigEndian(value, bytes.data() + offset);
}

// A decode that succeeds is recorded as a failure here, and the kind returned then is one that no
// caller expects, so the caller's comparison fails as well. Exceptions of other types pass through
// to the test framework.
DatabaseFileError::Kind decodeErrorOf(const QByteArray &bytes)
{
    try {
        (void)DatabaseHeader::decode(bytes);
    } catch (const DatabaseFileError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "decoding did not fail";
    return DatabaseFileError::Kind::fileNotReadable;
}

} // namespace

TEST(DatabaseHeader, decodesEveryFieldOfACraftedHeader)
{
    QByteArray bytes = validHeaderBytes();
    // The field has two bytes, so 65536 does not fit in it and the format stores 1 instead. The
    // raw field must stay 1 while effectivePageSize() gives 65536.
    qToBigEndian<quint16>(1, bytes.data() + 16);
    bytes[18] = 2;
    bytes[19] = 2;
    bytes[20] = 8;
    bytes[21] = 64;
    bytes[22] = 32;
    bytes[23] = 32;
    // Neighbouring counters get different values, 11 to 15, so that a field read from the wrong
    // offset shows up as a wrong number.
    putU32(bytes, 24, 11);
    putU32(bytes, 28, 12);
    putU32(bytes, 32, 13);
    putU32(bytes, 36, 14);
    putU32(bytes, 40, 15);
    putU32(bytes, 44, 4);
    // Signed fields are stored in two's complement: -2000 goes in as 0xFFFFF830 and must come back
    // negative, not as a large unsigned number.
    putU32(bytes, 48, static_cast<quint32>(-2000));
    putU32(bytes, 52, 17);
    putU32(bytes, 56, 3);
    putU32(bytes, 60, static_cast<quint32>(-5));
    putU32(bytes, 64, 1);
    putU32(bytes, 68, 0x4D504258);
    putU32(bytes, 92, 11);
    putU32(bytes, 96, 3042000);

    const DatabaseHeader header = DatabaseHeader::decode(bytes);

    EXPECT_EQ(header.pageSizeInBytes, 1);
    EXPECT_EQ(header.effectivePageSize(), 65536);
    EXPECT_EQ(header.fileFormatWriteVersion, 2);
    EXPECT_EQ(header.fileFormatReadVersion, 2);
    EXPECT_EQ(header.reservedBytesPerPage, 8);
    EXPECT_EQ(header.maxEmbeddedPayloadFraction, 64);
    EXPECT_EQ(header.minEmbeddedPayloadFraction, 32);
    EXPECT_EQ(header.leafPayloadFraction, 32);
    EXPECT_EQ(header.fileChangeCounter, 11u);
    EXPECT_EQ(header.databasePageCount, 12);
    EXPECT_EQ(header.firstFreelistTrunkPage, 13u);
    EXPECT_EQ(header.freelistPageCount, 14u);
    EXPECT_EQ(header.schemaCookie, 15u);
    EXPECT_EQ(header.schemaFormatNumber, 4u);
    EXPECT_EQ(header.defaultPageCacheSize, -2000);
    EXPECT_EQ(header.largestRootBTreePage, 17u);
    EXPECT_EQ(header.textEncoding, 3u);
    EXPECT_EQ(header.userVersion, -5);
    EXPECT_EQ(header.incrementalVacuumMode, 1u);
    EXPECT_EQ(header.applicationId.value, 0x4D504258u);
    EXPECT_EQ(header.applicationId.applicationIdName(), QStringLiteral("MBTiles tileset"));
    EXPECT_EQ(header.versionValidFor, 11);
    EXPECT_EQ(header.sqliteVersionNumberLastWritten.versionText(), QStringLiteral("3.42.0"));
}

TEST(DatabaseHeader, refusesShortOrForeignBytes)
{
    EXPECT_EQ(decodeErrorOf({}), DatabaseFileError::Kind::headerTooShort);
    // One byte short with the magic intact, so the length alone has to cause the refusal.
    EXPECT_EQ(decodeErrorOf(validHeaderBytes().left(99)), DatabaseFileError::Kind::headerTooShort);

    QByteArray noNul = validHeaderBytes();
    noNul[15] = 'X';
    EXPECT_EQ(decodeErrorOf(noNul), DatabaseFileError::Kind::notSQLiteFile);
    QByteArray otherMagic = validHeaderBytes();
    // Replaces 15 bytes by 15, so the length and the NUL at offset 15 stay as they were and just
    // the digit differs.
    otherMagic.replace(0, 15, "SQLite format 4");
    EXPECT_EQ(decodeErrorOf(otherMagic), DatabaseFileError::Kind::notSQLiteFile);
    EXPECT_EQ(decodeErrorOf(QByteArray(100, 'a')), DatabaseFileError::Kind::notSQLiteFile);
}

TEST(DatabaseHeader, agreesWithWhatSQLiteReportsForARealFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("real.db"));
    // The page size has to be set before the first table, because it is fixed once the database
    // has content. The 20000-byte blob does not fit into an 8192-byte page and spills into
    // overflow pages; deleting its row puts them on the freelist, which the check for a count
    // above 0 needs.
    runSqlScript(path, QStringLiteral(
        "PRAGMA page_size = 8192; PRAGMA user_version = 42; PRAGMA application_id = 1196444487;"
        "CREATE TABLE t(x); INSERT INTO t VALUES (randomblob(20000)); CREATE TABLE u(y);"
        "DELETE FROM t;"));

    const DatabaseFile file = DefaultDatabaseFileService().databaseFile(path);
    const DatabaseHeader &header = file.header;

    EXPECT_EQ(header.pageSizeInBytes, 8192);
    EXPECT_EQ(file.fileSize, qint64(header.databasePageCount) * 8192);
    EXPECT_EQ(header.userVersion, 42);
    EXPECT_EQ(header.applicationId.applicationIdName(), QStringLiteral("OGC GeoPackage file"));
    EXPECT_EQ(header.textEncoding, 1u);
    EXPECT_EQ(header.schemaFormatNumber, 4u);
    EXPECT_GT(header.freelistPageCount, 0u);
    EXPECT_EQ(header.fileFormatWriteVersion, 1);
    EXPECT_EQ(quint32(header.versionValidFor), header.fileChangeCounter);
    // Holds as long as the script ran on the same SQLite library that this test is linked to.
    EXPECT_EQ(header.sqliteVersionNumberLastWritten.value, quint32(sqlite3_libversion_number()));
    EXPECT_EQ(header.sqliteVersionNumberLastWritten.versionText(), QString::fromLatin1(sqlite3_libversion()));
}

TEST(DatabaseHeader, walFileHasFormatVersionTwo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wal.db"));
    // WAL mode is recorded in the file header, so it can still be read after the script's
    // connection has gone. The file in the test above stays in rollback-journal mode and has 1 in
    // the same field.
    runSqlScript(path, QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE t(x);"));

    const DatabaseHeader header = DefaultDatabaseFileService().databaseFile(path).header;
    EXPECT_EQ(header.fileFormatWriteVersion, 2);
    EXPECT_EQ(header.fileFormatReadVersion, 2);
}

// The number is major * 1000000 + minor * 1000 + patch, so 3008011 splits into 3, 8 and 11, and
// the padding zeros must not reach the text.
TEST(SqliteVersionNumber, versionTextSplitsTheDecimalFields)
{
    const struct {
        quint32 value;
        const char *text;
    } cases[] = {{3042000, "3.42.0"}, {3040001, "3.40.1"}, {3008011, "3.8.11"}, {0, "0.0.0"}};
    for (const auto &c : cases)
        EXPECT_EQ(SqliteVersionNumber{c.value}.versionText(), QString::fromLatin1(c.text)) << c.value;
}

// The lookup has to match the whole number: 0x0F055113 has a name, while 0x0F055114, one higher,
// has none. Zero is what SQLite stores when no id was set, so it must give no name either.
TEST(ApplicationId, namesOnlyRegisteredFormats)
{
    const struct {
        quint32 value;
        std::optional<QString> name;
    } cases[] = {
        {0x0F055111, QStringLiteral("Fossil repository")},
        {0x0F055113, QStringLiteral("Fossil global configuration")},
        {0x42654C6E, QStringLiteral("Bentley Systems Localization File")},
        {0x47503130, QStringLiteral("OGC GeoPackage version 1.0 file")},
        {0, std::nullopt},
        {0x0F055114, std::nullopt},
        {0xFFFFFFFF, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplicationId{c.value}.applicationIdName(), c.name) << std::hex << c.value;
}
