/*
 * Derives data paths from the executable's folder, so a QCoreApplication must exist first;
 * "/opt/app/bin" leads to "/opt/app/share/pelorax".
 */
#include "ApplicationResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString applicationResourceDirectory()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/pelorax")));
}

QString applicationResourcePath(const QString &relativePath)
{
    const QString path = QDir(applicationResourceDirectory()).filePath(relativePath);
    // The existence test lets callers treat an empty string as "missing", as applicationIcon()
    // does.
    return QFileInfo::exists(path) ? path : QString();
}

#include <QIcon>

QIcon applicationIcon()
{
    const QString path = applicationResourcePath(QStringLiteral("pelorax.png"));
    return path.isEmpty() ? QIcon() : QIcon(path);
}
