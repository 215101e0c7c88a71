#include "FileUtilities.h"

#include <QFileInfo>

std::optional<qint64> fileSizeAtPath(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return info.size();
}
