#include "SqlFileReader.h"

#include "ImportTexts.h"

#include "project/ByteCountFormat.h"

#include <QByteArrayView>
#include <QFile>

#include <string_view>

SqlFileReader::Outcome SqlFileReader::read(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{file.errorString()};
    const qint64 size = file.size();
    if (size > limit) {
        return Error{ImportTexts::tooLargePrefix + formatFileByteCount(size) + QStringLiteral(" (at most ")
                     + formatFileByteCount(limit) + QStringLiteral(").")};
    }
    // Read straight into the string that goes to the database: the file's
    // size is the import's main cost in memory, and it is paid once.
    auto text = std::make_shared<std::string>();
    text->resize(static_cast<std::size_t>(size));
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(text->data() + done, size - done);
        if (got < 0)
            return Error{file.errorString()};
        if (got == 0)
            break;
        done += got;
    }
    text->resize(static_cast<std::size_t>(done));
    if (!file.atEnd())
        return Error{QStringLiteral("The file changed while it was read.")};
    constexpr std::string_view byteOrderMark("\xEF\xBB\xBF");
    if (std::string_view(*text).starts_with(byteOrderMark))
        text->erase(0, byteOrderMark.size());
    if (!QByteArrayView(text->data(), static_cast<qsizetype>(text->size())).isValidUtf8())
        return Error{ImportTexts::notUtf8};
    return Text(std::move(text));
}
