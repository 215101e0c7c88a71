/*
 * Maps local URLs to project package folders, judging by extension and by what is on disk, and
 * derives a key for comparing packages.
 */
#include "ProjectPackagePath.h"

#include <QDir>
#include <QFileInfo>

bool hasProjectPackageExtension(const QUrl &url)
{
    return url.isLocalFile()
        && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String(projectPackageExtension), Qt::CaseInsensitive) == 0;
}

std::optional<QUrl> projectPackageURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QFileInfo info(url.toLocalFile());
    if (info.fileName() == QLatin1String("project.json"))
        info = QFileInfo(info.absolutePath());
    const QUrl package = QUrl::fromLocalFile(info.absoluteFilePath());
    // A plain file with the right extension is refused here, and so is a folder that does not
    // exist.
    if (!hasProjectPackageExtension(package) || !info.isDir())
        return std::nullopt;
    return package;
}

QString packageIdentity(const QUrl &url)
{
    const QFileInfo info(url.toLocalFile());
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file; the cleaned absolute path then serves, with
    // symbolic links unresolved.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
