/*
 * Stores one folder per kind in the application settings and falls back to the home folder when
 * the stored one is gone.
 */
#include "LastUsedFolder.h"

#include "AppSettings.h"

#include <QDir>
#include <QFileInfo>

QString LastUsedFolder::settingsKey(const QString &kind)
{
    return QStringLiteral("fileDialog.lastFolder.") + kind;
}

QString LastUsedFolder::folder(const QString &kind)
{
    const QString kept = AppSettings::store()->value(settingsKey(kind)).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

void LastUsedFolder::remember(const QString &kind, const QString &filePath)
{
    // An empty path, which a cancelled Qt dialog returns, must not overwrite the kept folder.
    if (filePath.isEmpty())
        return;
    AppSettings::store()->setValue(settingsKey(kind), QFileInfo(filePath).absolutePath());
}
