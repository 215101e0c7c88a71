/*
 * Tells whether a file can be an SQLite database and reads its header and sizes straight from
 * disk, without a connection.
 */
#include "DefaultDatabaseFileService.h"

#include "DatabaseFileError.h"
#include "FileUtilities.h"

#include <QByteArray>

namespace {

constexpr QByteArrayView magicWithNul("SQLite format 3\0", 16);

} // namespace

bool DefaultDatabaseFileService::isValidSQLiteFile(const QUrl &url)
{
    try {
        const QString path = url.toLocalFile();
        // An unknown size does not equal 0, so it falls through to the read below.
        if (fileSizeAtPath(path) == 0)
            return true;
        const auto bytes = readFileStart(path, magicWithNul.size());
        return bytes && QByteArrayView(*bytes) == magicWithNul;
    } catch (...) {
        return false;
    }
}

DatabaseFile DefaultDatabaseFileService::databaseFile(const QString &path) const
{
    QString problem;
    const auto bytes = readFileStart(path, DatabaseHeader::size, &problem);
    if (!bytes)
        throw DatabaseFileError(DatabaseFileError::Kind::fileNotReadable, problem);
    DatabaseFile file;
    file.header = DatabaseHeader::decode(*bytes);
    // A size that cannot be had becomes 0 instead of an error, so 0 does not prove an empty file.
    file.fileSize = fileSizeAtPath(path).value_or(0);
    file.walSize = fileSizeAtPath(path + QStringLiteral("-wal")).value_or(0);
    return file;
}
