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
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    [[nodiscard]] int fd() const noexcept { return fd_; }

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

std::optional<QByteArray> readFileStart(const QString &path, qint64 count, QString *problem)
{
    const auto fail = [problem](QString reason) -> std::optional<QByteArray> {
        if (problem)
            *problem = std::move(reason);
        return std::nullopt;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file path"));
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(systemReason(errno));
    if (auto kind = kindProblem(info.st_mode))
        return fail(std::move(*kind));

    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        return fail(systemReason(errno));
    // The path may name another file by now.
    if (::fstat(file.fd(), &info) != 0)
        return fail(systemReason(errno));
    if (auto kind = kindProblem(info.st_mode))
        return fail(std::move(*kind));

    QByteArray bytes(qMax<qint64>(count, 0), Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t read = ::read(file.fd(), bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemReason(errno));
        }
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
    if (readFileStart(path, 0, &problem))
        return std::nullopt;
    return problem;
}
