/*
 * Turns a project into a directory of two JSON files and back. Saving encodes both files, writes
 * them to a hidden staging folder beside the target, syncs them and then puts that folder in
 * place: by a plain rename when nothing is there, by an atomic exchange where the system offers
 * it, else by moving the old package aside first. Both reading and the next save look for a
 * package left under the moved-aside name. Staging shares the target's parent folder because a
 * rename works only within one file system.
 */
#include "ProjectPackage.h"

#include "FileFormatError.h"
#include "PackageEntryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Siblings of the package that only exist while a save is under way (or
// after one was interrupted). Hidden, and named after the package so that
// two packages in one folder never share them.
QString stagingPath(const QFileInfo &package)
{
    // For "/work/a.pelorax" this gives "/work/.a.pelorax.saving".
    return package.absolutePath() + QStringLiteral("/.") + package.fileName() + QStringLiteral(".saving");
}

QString previousPath(const QFileInfo &package)
{
    return package.absolutePath() + QStringLiteral("/.") + package.fileName() + QStringLiteral(".previous");
}

QByteArray readEntry(const QString &packagePath, const QString &entry)
{
    return PackageEntryFile::read(packagePath + QLatin1Char('/') + entry, entry);
}

QJsonDocument parse(const QByteArray &json, const QString &entry)
{
    // This catches syntax errors only; the callers check whether the top level is an object or an
    // array.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw FileFormatError::corrupt(QStringLiteral("%1: %2").arg(entry, error.errorString()));
    return document;
}

void makeDirectory(const QString &path)
{
    // EEXIST passes whatever kind of entry has the name; if it is no directory, creating the files
    // inside fails instead.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
        throw FileFormatError::writeFailed(
            QStringLiteral("cannot create %1: %2").arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(errno))));
}

// Saving through a symbolic link writes the package the link points to, so
// the link stays and its target gets the new content.
QFileInfo resolvedPackage(const QString &packagePath)
{
    QFileInfo package(QDir::cleanPath(packagePath));
    // Follows links one hop at a time and at most 16 times, so that a cycle of links cannot loop
    // forever.
    for (int depth = 0; package.isSymLink() && depth < 16; ++depth)
        package = QFileInfo(QDir::cleanPath(package.symLinkTarget()));
    return package;
}

void syncDirectory(const QString &path)
{
    // Flushes the folder's own entries, without which a new name or a rename may be lost in a
    // power failure. This is best effort: a folder that cannot be opened or synced does not fail
    // the save.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool renamePath(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Swaps two existing paths in one atomic step; false where the file system
// cannot.
bool exchangePaths(const QString &a, const QString &b)
{
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE)
        == 0;
#else
    Q_UNUSED(a)
    Q_UNUSED(b)
    return false;
#endif
}

void removeTree(const QString &path)
{
    QFileInfo info(path);
    // A link to a directory is removed as a link, so its target keeps its contents. Since exists()
    // follows links, the separate link test below is what catches a dangling one.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

void reached(const std::function<void(ProjectPackage::WriteStep)> &afterStep, ProjectPackage::WriteStep step)
{
    // Calling an empty std::function would throw, and the default argument of write is one.
    if (afterStep)
        afterStep(step);
}

} // namespace

const QStringList &ProjectPackage::typeIdentifiers()
{
    static const QStringList identifiers{QStringLiteral("com.tarv-software.pelorax.project"),
                                         QStringLiteral("com.tarv-software.brackmoor.project")};
    return identifiers;
}

std::shared_ptr<Project> ProjectPackage::read(const QString &packagePath)
{
    if (packagePath.isEmpty())
        throw FileFormatError::missingEntry(projectFileName);
    const QFileInfo package(QDir::cleanPath(packagePath));
    QString path = package.absoluteFilePath();
    // A save interrupted while the old package was moved aside left it whole
    // under its temporary name.
    if (!package.exists() && QFileInfo::exists(previousPath(package)))
        path = previousPath(package);
    if (!QFileInfo(path).isDir())
        throw FileFormatError::missingEntry(projectFileName);

    const QJsonDocument meta = parse(readEntry(path, projectFileName), projectFileName);
    if (!meta.isObject())
        throw FileFormatError::corrupt(QStringLiteral("%1 holds no object").arg(projectFileName));
    ProjectMetaInformation metaInformation = ProjectMetaInformation::fromJson(meta.object());

    DatabaseList databases = decodeDatabases(readEntry(path, dataFolderName + QLatin1Char('/') + databasesFileName));
    return std::make_shared<Project>(std::move(databases), std::move(metaInformation));
}

void ProjectPackage::write(const Project &project, const QString &packagePath,
                           const std::function<void(WriteStep)> &afterStep)
{
    if (packagePath.isEmpty())
        throw FileFormatError::writeFailed(QStringLiteral("the package has no local path"));
    // Without the clean-up a trailing slash would put the staging folder
    // inside the package.
    const QFileInfo package = resolvedPackage(packagePath);
    const QString target = package.absoluteFilePath();
    const QString staging = stagingPath(package);
    const QString previous = previousPath(package);

    // Finish what an interrupted save left behind before starting anew.
    if (!QFileInfo::exists(target) && QFileInfo::exists(previous))
        renamePath(previous, target);
    removeTree(previous);
    // A leftover staging folder may be incomplete, and its stray files would otherwise end up in
    // the new package.
    removeTree(staging);

    // Both are encoded before the staging folder exists, so an exception while encoding leaves no
    // folder behind.
    const QByteArray metaJson = QJsonDocument(project.metaInformation().toJson()).toJson(QJsonDocument::Compact);
    const QByteArray databasesJson = encodeDatabases(project.databases());
    try {
        makeDirectory(staging);
        makeDirectory(staging + QLatin1Char('/') + dataFolderName);
        PackageEntryFile::write(staging + QLatin1Char('/') + projectFileName, metaJson);
        PackageEntryFile::write(staging + QLatin1Char('/') + dataFolderName + QLatin1Char('/') + databasesFileName,
                                databasesJson);
        // The file contents were synced as they were written; these two calls cover the names
        // inside both folders, and must come before the staging folder takes the target's place.
        syncDirectory(staging + QLatin1Char('/') + dataFolderName);
        syncDirectory(staging);
    } catch (const FileFormatError &) {
        // The target is still untouched in this attempt, so dropping the staging folder is all the
        // undoing needed.
        removeTree(staging);
        throw;
    }
    reached(afterStep, WriteStep::newPackageWritten);

    const QString parent = package.absolutePath();
    if (!QFileInfo::exists(target)) {
        if (!renamePath(staging, target)) {
            // Taken before the clean-up, whose own system calls may overwrite errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            removeTree(staging);
            throw FileFormatError::writeFailed(reason);
        }
        syncDirectory(parent);
        reached(afterStep, WriteStep::newPackageInPlace);
        return;
    }

    // After the exchange the staging path holds the old package, which is why that path is removed
    // at the end. A false result, whatever its cause, leads to the two-step way below.
    if (exchangePaths(staging, target)) {
        syncDirectory(parent);
        reached(afterStep, WriteStep::newPackageInPlace);
        removeTree(staging);
        return;
    }

    // Between this rename and the next nothing lies at the target. A crash there leaves the old
    // package under its previous name, where reading finds it.
    if (!renamePath(target, previous)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removeTree(staging);
        throw FileFormatError::writeFailed(reason);
    }
    reached(afterStep, WriteStep::oldPackageMovedAside);
    if (!renamePath(staging, target)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        // Tries to move the old package back before the error is reported.
        renamePath(previous, target);
        removeTree(staging);
        throw FileFormatError::writeFailed(reason);
    }
    syncDirectory(parent);
    reached(afterStep, WriteStep::newPackageInPlace);
    // Deleted last, once the new package has the target's name, so that one whole package exists
    // throughout.
    removeTree(previous);
}

QByteArray ProjectPackage::encodeDatabases(const DatabaseList &databases)
{
    // An empty list is written as "[]", which decodes to an empty list again.
    QJsonArray array;
    for (const auto &database : databases)
        array.append(database->toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

DatabaseList ProjectPackage::decodeDatabases(const QByteArray &json)
{
    const QString entry = dataFolderName + QLatin1Char('/') + databasesFileName;
    const QJsonDocument document = parse(json, entry);
    if (!document.isArray())
        throw FileFormatError::corrupt(QStringLiteral("%1 holds no list").arg(entry));
    // The array's order becomes the list's order. One bad element throws, so no partial list is
    // returned.
    DatabaseList databases;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            throw FileFormatError::corrupt(QStringLiteral("%1 holds a database that is no object").arg(entry));
        databases.append(Database::fromJson(value.toObject()));
    }
    return databases;
}
