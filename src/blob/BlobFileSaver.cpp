/*
 * Hands a QSaveFile to the caller's write function and turns a failed open, write or commit into
 * the file's error text.
 */
#include "BlobFileSaver.h"

#include <QSaveFile>

std::optional<QString> BlobFileSaver::save(const QString &path, const Write &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!write(file)) {
        // Read before cancelWriting(), so that it is the failed write's own reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
