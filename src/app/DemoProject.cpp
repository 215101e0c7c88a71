/*
 * Copies each missing demo entry under a temporary name beside its target and renames it once the
 * copy is complete. installDemoProject checks the resources and the folder first, then copyEntry
 * picks the file or the folder route. Both routes remove their partial copy before a
 * DemoInstallError leaves them. demoProjectURL and the installer build the package name through
 * the same helper, so they agree on it.
 */
#include "DemoProject.h"

#include "DemoInstallError.h"
#include "project/ApplicationResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString resourceFileName(const char *name, const char *extension)
{
    return QString::fromLatin1(name) + QLatin1Char('.') + QString::fromLatin1(extension);
}

// A name beside `target` that no other copy uses, so that a copy in progress
// never shows under the final name.
QString partialName(const QString &target)
{
    return target + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
}

void copyFile(const QString &source, const QString &target)
{
    const QString partial = partialName(target);
    QFile file(source);
    if (!file.copy(partial)) {
        QFile::remove(partial);
        throw DemoInstallError(QStringLiteral("“%1” couldn’t be copied to “%2”: %3")
                                   .arg(QFileInfo(source).fileName(), QFileInfo(target).path(), file.errorString()));
    }
    // QFile::rename does not replace an existing file, so one that appeared during the copy is
    // kept and this copy is dropped.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw DemoInstallError(QStringLiteral("“%1” couldn’t be moved into place.").arg(target));
    }
}

// Calls itself for each subfolder, since the iterator lists one level only. Hidden entries are
// included; "." and ".." must be left out or the recursion would not end. A failure leaves what
// was copied so far, and copyDirectory removes it.
void copyDirectoryContents(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        throw DemoInstallError(QStringLiteral("The folder “%1” couldn’t be created.").arg(target));
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString destination = QDir(target).filePath(entry.fileName());
        if (entry.isDir()) {
            copyDirectoryContents(entry.filePath(), destination);
        } else {
            // No temporary name is needed here, because the whole tree still lies under one.
            QFile file(entry.filePath());
            if (!file.copy(destination))
                throw DemoInstallError(QStringLiteral("“%1” couldn’t be copied: %2")
                                           .arg(entry.fileName(), file.errorString()));
        }
    }
}

void copyDirectory(const QString &source, const QString &target)
{
    const QString partial = partialName(target);
    try {
        copyDirectoryContents(source, partial);
    } catch (...) {
        // Removes the half-filled folder whatever was thrown, then passes the same exception on.
        QDir(partial).removeRecursively();
        throw;
    }
    if (!QDir().rename(partial, target)) {
        QDir(partial).removeRecursively();
        throw DemoInstallError(QStringLiteral("“%1” couldn’t be moved into place.").arg(target));
    }
}

void copyEntry(const QFileInfo &source, const QString &target)
{
    if (source.isDir())
        copyDirectory(source.filePath(), target);
    else
        copyFile(source.filePath(), target);
}

} // namespace

std::optional<QString> userDocumentsDirectory()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (locations.isEmpty() || locations.first().isEmpty())
        return std::nullopt;
    return locations.first();
}

std::optional<QUrl> demoProjectURL()
{
    const auto documents = userDocumentsDirectory();
    if (!documents)
        return std::nullopt;
    return QUrl::fromLocalFile(
        QDir(*documents).filePath(resourceFileName(demoProjectResourceName, demoProjectResourceExtension)));
}

void installDemoProject(const QUrl &targetDirectory, const QString &resourceDirectory)
{
    const QString databaseName = resourceFileName(demoDatabaseResourceName, demoDatabaseResourceExtension);
    const QString projectName = resourceFileName(demoProjectResourceName, demoProjectResourceExtension);
    const QFileInfo databaseResource(QDir(resourceDirectory).filePath(databaseName));
    const QFileInfo projectResource(QDir(resourceDirectory).filePath(projectName));
    // Both are checked before anything is copied, so a missing package resource does not leave the
    // database installed alone. This also comes before the target checks: without resources, a bad
    // target raises no error.
    if (!databaseResource.exists() || !projectResource.exists())
        return;

    const QString target = targetDirectory.toLocalFile();
    const QFileInfo targetInfo(target);
    // A URL that is not a local file gives an empty path, which QDir would take as the current
    // directory.
    if (target.isEmpty() || !targetInfo.exists())
        throw DemoInstallError(QStringLiteral("The folder “%1” doesn’t exist.").arg(target));
    if (!targetInfo.isDir())
        throw DemoInstallError(QStringLiteral("“%1” is not a folder.").arg(target));

    const QDir targetDir(target);
    // Each name is tested by itself: with the database present and the package gone, only the
    // package is copied.
    if (!QFileInfo::exists(targetDir.filePath(databaseName)))
        copyEntry(databaseResource, targetDir.filePath(databaseName));
    if (!QFileInfo::exists(targetDir.filePath(projectName)))
        copyEntry(projectResource, targetDir.filePath(projectName));
}

void installDemoProject(const QUrl &targetDirectory)
{
    installDemoProject(targetDirectory, applicationResourceDirectory());
}
