#pragma once

#include <QByteArray>
#include <QString>

// Reads and writes one file of a project package with the system's own
// calls, so that an error names the system's reason ("No space left on
// device", "Is a directory") and a hostile entry cannot stall the program:
// only regular files are read, never more than `maximumSize` bytes, and a
// FIFO or device is refused before anything waits on it.
class PackageEntryFile
{
public:
    // Far above the largest real entry (15 databases of 5 tabs holding
    // 500 KB of SQL each come to under 40 MB).
    static constexpr qint64 maximumSize = qint64(256) * 1024 * 1024;

    // Throws FileFormatError: missingEntry when there is nothing at `path`,
    // corrupt when it is no regular file, is larger than `limit` or cannot
    // be read (the reason given).
    [[nodiscard]] static QByteArray read(const QString &path, const QString &entry, qint64 limit = maximumSize);

    // Writes `contents` and flushes it to the disk. Throws FileFormatError
    // (writeFailed) with the system's reason.
    static void write(const QString &path, const QByteArray &contents);
};
