/*
 * Keeps one database's set-up flag, read-only status and file size text current, and signals a
 * value only when it differs from the one held. A load looks at the file on disk first and then
 * asks the service; the folder watch, the context notification and the registry's refresh signal
 * each lead back to load(). The validity check answers later, so a load takes a new generation
 * number and drops an answer that carries an older one. Database and registry are held weakly, and
 * a load that finds either gone ends with the set-up flag false.
 */
#include "DatabaseRowStatus.h"

#include "FolderWatch.h"

#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/ByteCountFormat.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>

#include <sys/stat.h>

DatabaseRowStatus::DatabaseRowStatus(std::shared_ptr<Database> database,
                                     std::weak_ptr<DatabaseServiceRegistry> registry, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_registry(std::move(registry))
{
    // The watch is a shared instance, so its signal can name a folder that another row watches.
    connect(&FolderWatch::instance(), &FolderWatch::folderChanged, this, [this](const QString &folder) {
        if (folder == m_folder)
            fileMightHaveMoved();
    });
    m_contextObserver = NotificationCenter::instance().observe(
        AppNotifications::databaseContextChanged, this, [this](const Notification &notification) {
            if (isOwnDatabase(notification.userInfo))
                load();
        });
    if (const auto registryNow = m_registry.lock()) {
        connect(registryNow.get(), &DatabaseServiceRegistry::databaseFileRefreshed, this,
                [this](const DatabaseID &id) {
                    const auto own = m_database.lock();
                    if (own && own->id() == id)
                        load();
                });
    }
    load();
}

DatabaseRowStatus::~DatabaseRowStatus()
{
    FolderWatch::instance().unwatch(m_folder);
}

QString DatabaseRowStatus::symbolName(ReadOnlyStatus status)
{
    switch (status) {
    case ReadOnlyStatus::readOnly:
        return QStringLiteral("lock.fill");
    case ReadOnlyStatus::readWrite:
        return QStringLiteral("lock.open");
    case ReadOnlyStatus::unknown:
        break;
    }
    return QStringLiteral("questionmark.circle");
}

QString DatabaseRowStatus::toolTip(ReadOnlyStatus status)
{
    switch (status) {
    case ReadOnlyStatus::readOnly:
        return tr("Read only");
    case ReadOnlyStatus::readWrite:
        return tr("Read/write");
    case ReadOnlyStatus::unknown:
        break;
    }
    return tr("Read-only status unknown");
}

std::optional<DatabaseRowStatus::ReadOnlyStatus> DatabaseRowStatus::fromRawValue(int value)
{
    if (value < 0 || value > 2)
        return std::nullopt;
    return ReadOnlyStatus(value);
}

void DatabaseRowStatus::load()
{
    // Raised before the early returns, so that a load ending there also outdates a pending check.
    // With the check of load 4 waiting, load 5 may find no file and set the flag false; a late
    // "true" from load 4 then fails the comparison 4 == 5.
    const quint64 generation = ++m_generation;
    const auto database = m_database.lock();
    const auto registry = m_registry.lock();
    // Runs before anything else can return, because it also moves the watch to the current path
    // and records the identity that fileMightHaveMoved() compares with.
    if (!watchFile()) {
        // The open connection would still answer from the deleted file.
        setSetupCorrectly(false);
        return;
    }
    const auto service = database && registry ? registry->service(*database->databaseContext()) : nullptr;
    if (!service) {
        setSetupCorrectly(false);
        // The size comes from the registry's file record, so it can be read without a service.
        loadFileSize();
        return;
    }
    // sqlite3_db_readonly answers without the worker.
    const auto readOnly = service->isReadOnly();
    if (const bool *value = std::get_if<bool>(&readOnly))
        setReadOnlyStatus(*value ? ReadOnlyStatus::readOnly : ReadOnlyStatus::readWrite);
    else
        setReadOnlyStatus(ReadOnlyStatus::unknown);
    // The check runs on the connection's worker; an answer to an older load
    // is dropped.
    GuardedFuture(service->isValid())
        .then(this,
              [this, generation](bool valid) {
                  if (generation == m_generation)
                      setSetupCorrectly(valid);
              })
        .onFailed(this, [this, generation] {
            if (generation == m_generation)
                setSetupCorrectly(false);
        });
    loadFileSize();
}

namespace {

// The file's identity on its file system; absent when there is no file.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString &path)
{
    struct stat status {};
    // Any failure of stat counts as no file. A symbolic link is followed, so the identity is that
    // of its target.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // A write in place keeps device and inode, while a file renamed over the path brings another
    // inode.
    return std::pair<quint64, quint64>(status.st_dev, status.st_ino);
}

} // namespace

bool DatabaseRowStatus::watchFile()
{
    const auto database = m_database.lock();
    const auto url = database ? database->databaseContext()->fileURL() : std::nullopt;
    const QString path = url ? url->toLocalFile() : QString();
    if (path != m_path) {
        FolderWatch::instance().unwatch(m_folder);
        m_path = path;
        // The folder, not the file: it tells when the file is deleted, moved
        // away, put back or replaced, and a write to the file changes nothing
        // in it.
        m_folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
        FolderWatch::instance().watch(m_folder);
    }
    // Renewed on each call, even when the path stayed the same or the file is absent, so that the
    // next folder signal is measured against what this load saw.
    m_fileIdentity = fileIdentity(path);
    // A database without a local file has nothing that could be missing, so its load goes on to
    // the service.
    return m_fileIdentity || path.isEmpty();
}

void DatabaseRowStatus::fileMightHaveMoved()
{
    // Journals come and go with every write: only another file at the path,
    // or none, is worth a new check.
    if (fileIdentity(m_path) != m_fileIdentity)
        load();
}

void DatabaseRowStatus::loadFileSize()
{
    const auto database = m_database.lock();
    const auto registry = m_registry.lock();
    if (!database || !registry)
        return;
    const auto file = registry->databaseFile(*database->databaseContext());
    if (!file)
        return;
    const QString message = tr("Size: ") + formatFileByteCount(file->fileSize);
    // Compares the formatted text, so two sizes that format alike emit nothing.
    if (message == m_fileSizeMessage)
        return;
    m_fileSizeMessage = message;
    emit fileSizeMessageChanged(m_fileSizeMessage);
}

void DatabaseRowStatus::setSetupCorrectly(bool setupCorrectly)
{
    if (setupCorrectly == m_setupCorrectly)
        return;
    // Stored before the signal, so that a slot reading isSetupCorrectly() gets the new value.
    m_setupCorrectly = setupCorrectly;
    emit setupCorrectlyChanged(m_setupCorrectly);
}

void DatabaseRowStatus::setReadOnlyStatus(ReadOnlyStatus status)
{
    if (status == m_readOnly)
        return;
    m_readOnly = status;
    emit readOnlyStatusChanged(m_readOnly);
}

bool DatabaseRowStatus::isOwnDatabase(const QVariantMap &userInfo) const
{
    const QVariant value = userInfo.value(AppNotifications::databaseIdKey);
    // A missing key yields an invalid QVariant, which counts as another database.
    if (!value.canConvert<DatabaseID>())
        return false;
    const auto database = m_database.lock();
    return database && database->id() == value.value<DatabaseID>();
}
