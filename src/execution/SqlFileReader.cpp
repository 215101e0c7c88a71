#include "SqlFileReader.h"

#include "ImportTexts.h"

#include "database_service/FileUtilities.h"
#include "project/ByteCountFormat.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <string_view>

namespace {
// How much is read between two questions whether to stop.
constexpr qint64 slice = qint64(4) << 20;

SqlFileReader::Error tooLarge(qint64 size, qint64 limit)
{
    return SqlFileReader::Error{ImportTexts::tooLargePrefix + formatFileByteCount(size) + QStringLiteral(" (at most ")
                                + formatFileByteCount(limit) + QStringLiteral(").")};
}
} // namespace

SqlFileReader::Outcome SqlFileReader::read(const QString &path, qint64 limit, const std::function<bool()> &stopRequested)
{
    QString problem;
    const std::unique_ptr<QFile> file = openRegularFile(path, &problem);
    if (!file) {
        // The system's reason stands alone; "is a folder" and "is not a
        // regular file" need their subject.
        if (problem.startsWith(QLatin1String("is ")))
            return Error{QStringLiteral("The file ") + problem + QLatin1Char('.')};
        return Error{problem};
    }
    const qint64 size = file->size();
    if (size > limit)
        return tooLarge(size, limit);
    // Read straight into the string that goes to the database: the file's
    // size is the import's main cost in memory, and it is paid once. The
    // size only sets the first allocation; the end of the file ends the read.
    auto text = std::make_shared<std::string>();
    text->resize(static_cast<std::size_t>(std::max<qint64>(size, 1) + 1));
    qint64 done = 0;
    for (;;) {
        if (stopRequested && stopRequested())
            return Error{QStringLiteral("The read was stopped.")};
        if (done == static_cast<qint64>(text->size()))
            text->resize(static_cast<std::size_t>(std::min<qint64>(done * 2, limit + 1)));
        const qint64 room = static_cast<qint64>(text->size()) - done;
        const qint64 got = file->read(text->data() + done, std::min(room, slice));
        if (got < 0)
            return Error{file->errorString()};
        if (got == 0)
            break;
        done += got;
        if (done > limit)
            return tooLarge(done, limit);
    }
    text->resize(static_cast<std::size_t>(done));
    constexpr std::string_view byteOrderMark("\xEF\xBB\xBF");
    if (std::string_view(*text).starts_with(byteOrderMark))
        text->erase(0, byteOrderMark.size());
    if (!QByteArrayView(text->data(), static_cast<qsizetype>(text->size())).isValidUtf8())
        return Error{ImportTexts::notUtf8};
    return Text(std::move(text));
}
