#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>

// One watcher of folders for the whole program: the rows of many databases
// in one folder share one watch (the system allows each user only so many),
// and it counts who asked for each folder. GUI thread.
class FolderWatch : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static FolderWatch &instance();

    void watch(const QString &folder);
    void unwatch(const QString &folder);

signals:
    void folderChanged(const QString &folder);

private:
    FolderWatch();

    QFileSystemWatcher m_watcher;
    QHash<QString, int> m_users;
};
