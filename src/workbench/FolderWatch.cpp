/*
 * Counts the users of each folder: the first watch() adds the path and the last unwatch() removes
 * it, so the calls must be paired.
 */
#include "FolderWatch.h"

FolderWatch &FolderWatch::instance()
{
    // Never deleted, so it outlasts widgets destroyed late at exit.
    static FolderWatch *watch = new FolderWatch;
    return *watch;
}

FolderWatch::FolderWatch()
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::folderChanged);
}

void FolderWatch::watch(const QString &folder)
{
    if (folder.isEmpty())
        return;
    if (m_users[folder]++ == 0)
        m_watcher.addPath(folder);
}

void FolderWatch::unwatch(const QString &folder)
{
    const auto users = m_users.find(folder);
    if (users == m_users.end())
        return;
    if (--*users == 0) {
        m_users.erase(users);
        m_watcher.removePath(folder);
    }
}
