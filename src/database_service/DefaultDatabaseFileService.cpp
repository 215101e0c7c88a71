#include "DefaultDatabaseFileService.h"

#include "DatabaseFileError.h"
#include "FileUtilities.h"

#include <QByteArray>
#include <QFile>

namespace {

constexpr QByteArrayView magicWithNul("SQLite format 3\0", 16);

// At most `count` bytes from the start of the file; absent when it cannot be
// opened or read.
std::optional<QByteArray> leadingBytes(const QString &path, qint64 count)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 total = 0;
    while (total < count) {
        const qint64 read = file.read(bytes.data() + total, count - total);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        total += read;
    }
    bytes.truncate(total);
    return bytes;
}

} // namespace

bool DefaultDatabaseFileService::isValidSQLiteFile(const QUrl &url)
{
    try {
        const QString path = url.toLocalFile();
        if (fileSizeAtPath(path) == 0)
            return true;
        const auto bytes = leadingBytes(path, magicWithNul.size());
        return bytes && QByteArrayView(*bytes) == magicWithNul;
    } catch (...) {
        return false;
    }
}

DatabaseFile DefaultDatabaseFileService::databaseFile(const QString &path) const
{
    const auto bytes = leadingBytes(path, DatabaseHeader::size);
    if (!bytes)
        throw DatabaseFileError(DatabaseFileError::Kind::fileNotReadable);
    DatabaseFile file;
    file.header = DatabaseHeader::decode(*bytes);
    file.fileSize = fileSizeAtPath(path).value_or(0);
    return file;
}
