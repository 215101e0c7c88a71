/*
 * Turns the first bytes of a database file into a DatabaseHeader. The length is checked first,
 * then the magic, and only then is each field read from its fixed offset. The small readers check
 * no bounds themselves, so they rely on that first check.
 */
#include "DatabaseHeader.h"

#include "DatabaseFileError.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr char magic[] = "SQLite format 3"; // 16 bytes with its terminating NUL

quint32 u32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromBigEndian<quint32>(bytes.data() + offset);
}

qint32 i32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromBigEndian<qint32>(bytes.data() + offset);
}

quint8 u8At(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<quint8>(bytes[offset]);
}

} // namespace

DatabaseHeader DatabaseHeader::decode(QByteArrayView bytes)
{
    // Must come first: the comparison below reads 16 bytes, and the last field ends at byte 100
    // (offset 96 plus 4).
    if (bytes.size() < size)
        throw DatabaseFileError(DatabaseFileError::Kind::headerTooShort);
    static_assert(sizeof magic == 16);
    if (std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        throw DatabaseFileError(DatabaseFileError::Kind::notSQLiteFile);

    DatabaseHeader header;
    // Kept raw: bytes 10 00 (hex) give 4096, while 00 01 gives 1, which effectivePageSize turns
    // into 65536.
    header.pageSizeInBytes = qFromBigEndian<quint16>(bytes.data() + 16);
    header.fileFormatWriteVersion = u8At(bytes, 18);
    header.fileFormatReadVersion = u8At(bytes, 19);
    header.reservedBytesPerPage = u8At(bytes, 20);
    header.maxEmbeddedPayloadFraction = u8At(bytes, 21);
    header.minEmbeddedPayloadFraction = u8At(bytes, 22);
    header.leafPayloadFraction = u8At(bytes, 23);
    header.fileChangeCounter = u32At(bytes, 24);
    header.databasePageCount = i32At(bytes, 28);
    header.firstFreelistTrunkPage = u32At(bytes, 32);
    header.freelistPageCount = u32At(bytes, 36);
    header.schemaCookie = u32At(bytes, 40);
    header.schemaFormatNumber = u32At(bytes, 44);
    header.defaultPageCacheSize = i32At(bytes, 48);
    header.largestRootBTreePage = u32At(bytes, 52);
    header.textEncoding = u32At(bytes, 56);
    header.userVersion = i32At(bytes, 60);
    header.incrementalVacuumMode = u32At(bytes, 64);
    header.applicationId = ApplicationId{u32At(bytes, 68)};
    // The 20 bytes from 72 to 91 are skipped; the SQLite format reserves them.
    header.versionValidFor = i32At(bytes, 92);
    header.sqliteVersionNumberLastWritten = SqliteVersionNumber{u32At(bytes, 96)};
    return header;
}
