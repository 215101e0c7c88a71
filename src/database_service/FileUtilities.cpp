/*
 * Opens files for reading only when they are regular files, and reports why when they are not.
 * openRegularFile does the checks and the opening; readFileStart reads through it, and
 * databaseFileProblem uses that to test access alone. Failures come back as an empty result, with
 * the reason in `problem` if the caller passed one.
 */
#include "FileUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return qt_error_string(error);
}

std::optional<QString> kindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (!S_ISREG(mode))
        return QStringLiteral("is not a regular file");
    return std::nullopt;
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    [[nodiscard]] int fd() const noexcept { return fd_; }
    // Hands the descriptor over; this object no longer closes it.
    void release() noexcept { fd_ = -1; }

private:
    int fd_;
};

} // namespace

std::optional<qint64> fileSizeAtPath(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return info.size();
}

std::unique_ptr<QFile> openRegularFile(const QString &path, QString *problem)
{
    const auto fail = [problem](QString reason) -> std::unique_ptr<QFile> {
        if (problem)
            *problem = std::move(reason);
        return nullptr;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file path"));
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(systemReason(errno));
    // Checked before opening, since merely opening a device or pipe can have effects.
    if (auto kind = kindProblem(info.st_mode))
        return fail(std::move(*kind));

    // Without O_NONBLOCK, opening a pipe that has no writer would wait, should one have taken the
    // path since the check.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        return fail(systemReason(errno));
    // The path may name another file by now.
    if (::fstat(file.fd(), &info) != 0)
        return fail(systemReason(errno));
    if (auto kind = kindProblem(info.st_mode))
        return fail(std::move(*kind));
    auto opened = std::make_unique<QFile>();
    if (!opened->open(file.fd(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return fail(opened->errorString());
    // Only now does the QFile own the descriptor; on a failed open above, `file` still closes it.
    file.release();
    return opened;
}

std::optional<QByteArray> readFileStart(const QString &path, qint64 count, QString *problem)
{
    const std::unique_ptr<QFile> file = openRegularFile(path, problem);
    if (!file)
        return std::nullopt;
    // A negative count is taken as 0.
    QByteArray bytes(qMax<qint64>(count, 0), Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const qint64 read = file->read(bytes.data() + total, bytes.size() - total);
        if (read < 0) {
            if (problem)
                *problem = file->errorString();
            return std::nullopt;
        }
        // End of file: asking for 100 bytes of a 60-byte file reads 60, then 0, and returns 60.
        if (read == 0)
            break;
        total += read;
    }
    bytes.truncate(total);
    return bytes;
}

std::optional<QString> databaseFileProblem(const QString &path)
{
    QString problem;
    // With a count of 0 the read loop never runs, so only the checks and the opening decide.
    if (readFileStart(path, 0, &problem))
        return std::nullopt;
    return problem;
}
