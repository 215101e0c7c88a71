/*
 * Reads a whole regular file into memory under a size limit, and writes a byte array out and
 * flushes it, both through POSIX calls whose errno supplies the reason in the thrown
 * FileFormatError. Reading checks the path first, then the opened descriptor, then the running
 * total, since the file may change between these steps. Writing loops until all bytes are handed
 * over, then syncs and closes. A small descriptor owner closes the file when an exception leaves
 * either method.
 */
#include "PackageEntryFile.h"

#include "FileFormatError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying would leave two owners closing the same descriptor number.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    [[nodiscard]] int fd() const { return m_fd; }
    // Closes now, reporting the error a deferred write may only show here.
    int close()
    {
        const int result = ::close(m_fd);
        // Cleared whatever the result, so that the destructor does not close the number again
        // after another open may have reused it.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

} // namespace

QByteArray PackageEntryFile::read(const QString &path, const QString &entry, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Follows symbolic links, so a link to a regular file is accepted and a dangling one counts as
    // a missing entry.
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            throw FileFormatError::missingEntry(entry);
        throw FileFormatError::corrupt(QStringLiteral("%1 cannot be read: %2").arg(entry, systemReason(errno)));
    }
    if (!S_ISREG(status.st_mode))
        throw FileFormatError::corrupt(QStringLiteral("%1 is not a regular file").arg(entry));
    // A file of exactly the limit passes: with the default, 268435456 bytes are accepted and one
    // more is refused as larger than 256 MB.
    if (status.st_size > limit)
        throw FileFormatError::corrupt(QStringLiteral("%1 is larger than %2 MB").arg(entry).arg(limit / (1024 * 1024)));

    // Non-blocking, so that a FIFO swapped in after the check cannot stall
    // the open; the check is repeated on what was opened.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        throw FileFormatError::corrupt(QStringLiteral("%1 cannot be read: %2").arg(entry, systemReason(errno)));
    if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
        throw FileFormatError::corrupt(QStringLiteral("%1 is not a regular file").arg(entry));

    QByteArray contents;
    // The size only guides the first allocation; the loop below enforces the limit.
    contents.reserve(qsizetype(qMin<qint64>(status.st_size, limit)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.fd(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw FileFormatError::corrupt(QStringLiteral("%1 cannot be read: %2").arg(entry, systemReason(errno)));
        }
        if (count == 0)
            break;
        // The file may grow while it is read.
        if (contents.size() + count > limit)
            throw FileFormatError::corrupt(
                QStringLiteral("%1 is larger than %2 MB").arg(entry).arg(limit / (1024 * 1024)));
        contents.append(buffer, count);
    }
    return contents;
}

void PackageEntryFile::write(const QString &path, const QByteArray &contents)
{
    const QString entry = QFileInfo(path).fileName();
    const auto failed = [&entry](int error) {
        return FileFormatError::writeFailed(QStringLiteral("%1: %2").arg(entry, systemReason(error)));
    };
    // Truncates an existing file at once, so a later failure can leave partial contents at the
    // path.
    Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.fd() < 0)
        throw failed(errno);
    const char *data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t count = ::write(file.fd(), data, size_t(left));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw failed(errno);
        }
        // A write may take fewer bytes than asked: with 10 left and 4 taken, the next call starts
        // 4 further on with 6 left.
        data += count;
        left -= count;
    }
    // /dev/full and similar report EINVAL on fsync; a disk that filled
    // reports its ENOSPC here or at close.
    if (::fsync(file.fd()) != 0 && errno != EINVAL && errno != EROFS)
        throw failed(errno);
    if (file.close() != 0)
        throw failed(errno);
}
