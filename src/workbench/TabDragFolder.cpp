#include "TabDragFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <unistd.h>

namespace {

// XDG_RUNTIME_DIR when it names a folder of this user, else the temporary
// folder.
QString baseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid())
        return info.absoluteFilePath();
    return QDir::tempPath();
}

} // namespace

TabDragFolder::TabDragFolder(QObject *parent)
    : QObject(parent)
    , m_folder(baseFolder() + QStringLiteral("/pelorax-tabs-XXXXXX"))
{
    // QTemporaryDir makes the folder with mode 0700; it is ours alone.
}

TabDragFolder &TabDragFolder::shared()
{
    static QPointer<TabDragFolder> folder;
    if (!folder)
        folder = new TabDragFolder(QCoreApplication::instance());
    return *folder;
}

QString TabDragFolder::path() const
{
    return m_folder.isValid() ? m_folder.path() : QString();
}
