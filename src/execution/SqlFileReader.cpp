#include "SqlFileReader.h"

#include "ImportTexts.h"

#include "project/ByteCountFormat.h"

#include <QByteArrayView>
#include <QFile>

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
    // Read at most one byte past the limit: a file that grows meanwhile (or a
    // device that reports no size) is still refused.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return Error{file.errorString()};
    if (bytes.size() > limit)
        return Error{ImportTexts::tooLargePrefix + QStringLiteral("more than ") + formatFileByteCount(limit)
                     + QStringLiteral(".")};
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (!text.isValidUtf8())
        return Error{ImportTexts::notUtf8};
    return QString::fromUtf8(text);
}
