/*
 * Judges a drag by file names alone, without opening anything; one matching file is enough to
 * accept it, whatever else it carries.
 */
#include "OnDrop.h"

#include "project/DatabaseFileTypes.h"

#include <QFileInfo>
#include <QMimeData>

bool OnDrop::validateDrop(const QMimeData &data)
{
    if (!data.hasUrls())
        return false;
    const QStringList &extensions = sqliteDatabaseFileTypes();
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile() && extensions.contains(QFileInfo(url.toLocalFile()).suffix(), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QList<QUrl> OnDrop::loadFileURLs(const QMimeData &data)
{
    QList<QUrl> files;
    for (const QUrl &url : data.urls()) {
        // A path that does not exist is no folder either, so it is kept.
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            files.append(url);
    }
    return files;
}
