#pragma once

#include "ApplicationId.h"
#include "SqliteVersionNumber.h"

#include <QByteArrayView>
#include <QtGlobal>

// The decoded 100-byte header at the start of every SQLite database file.
// Every field is read directly from the bytes (big-endian), independent of any
// connection, so that it shows what the file itself says.
struct DatabaseHeader {
    static constexpr qsizetype size = 100;

    // Decodes the first 100 bytes of `bytes`. Throws DatabaseFileError
    // (headerTooShort, notSQLiteFile) when there are fewer bytes or the magic
    // "SQLite format 3\0" is missing.
    [[nodiscard]] static DatabaseHeader decode(QByteArrayView bytes);

    // The raw two-byte field at offset 16; the value 1 stands for 65536.
    quint16 pageSizeInBytes = 0;
    quint8 fileFormatWriteVersion = 0;   // 1 legacy, 2 WAL
    quint8 fileFormatReadVersion = 0;    // 1 legacy, 2 WAL
    quint8 reservedBytesPerPage = 0;
    quint8 maxEmbeddedPayloadFraction = 0; // always 64
    quint8 minEmbeddedPayloadFraction = 0; // always 32
    quint8 leafPayloadFraction = 0;        // always 32
    quint32 fileChangeCounter = 0;
    qint32 databasePageCount = 0;
    quint32 firstFreelistTrunkPage = 0;
    quint32 freelistPageCount = 0;
    quint32 schemaCookie = 0;
    quint32 schemaFormatNumber = 0;
    qint32 defaultPageCacheSize = 0;
    quint32 largestRootBTreePage = 0; // non-zero in auto- and incremental-vacuum files
    quint32 textEncoding = 0;         // 1 UTF-8, 2 UTF-16le, 3 UTF-16be
    qint32 userVersion = 0;
    quint32 incrementalVacuumMode = 0;
    ApplicationId applicationId;
    qint32 versionValidFor = 0;
    SqliteVersionNumber sqliteVersionNumberLastWritten;

    // The page size in bytes with the encoding of 65536 resolved.
    [[nodiscard]] qint64 effectivePageSize() const { return pageSizeInBytes == 1 ? 65536 : pageSizeInBytes; }

    friend bool operator==(const DatabaseHeader &, const DatabaseHeader &) = default;
};
