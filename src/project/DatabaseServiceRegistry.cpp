/*
 * Fills three caches on demand, keyed by database id, and keeps them in step with the
 * notifications it subscribes to on construction. A lookup returns the cached entry or makes one
 * and stores it only on success, so a failed attempt is repeated by the next call. Changed
 * contexts lead to a reconnect, size changes to a fresh file read, and a removed service takes all
 * entries of its database with it. Closing is final: the flag set there makes later lookups return
 * nothing.
 */
#include "DatabaseServiceRegistry.h"

#include "AppDatabaseServiceLimits.h"
#include "AppLogging.h"
#include "AppNotifications.h"
#include "AppSingleton.h"
#include "GuardedFuture.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "database_service/DatabaseServiceError.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/NotificationCenter.h"

#include <QPromise>

#include <exception>

namespace {

// A local static exists from its first use, so the factory can be set or read at any point of
// start-up; until it is set it is empty.
DatabaseServiceRegistry::AutocompleteFactory &defaultAutocompleteFactory()
{
    static DatabaseServiceRegistry::AutocompleteFactory factory;
    return factory;
}

// A missing key gives an invalid variant, which cannot be converted and so ends as no id.
std::optional<DatabaseID> databaseId(const QVariantMap &userInfo)
{
    const QVariant value = userInfo.value(AppNotifications::databaseIdKey);
    if (!value.canConvert<DatabaseID>())
        return std::nullopt;
    return value.value<DatabaseID>();
}

// A context without a file URL gives an empty path, which readFile answers with no record.
QString localPath(const DatabaseContext &context)
{
    const auto url = context.fileURL();
    return url ? url->toLocalFile() : QString();
}

} // namespace

void DatabaseServiceRegistry::setDefaultAutocompleteFactory(AutocompleteFactory factory)
{
    defaultAutocompleteFactory() = std::move(factory);
}

// Copies the default factory as it is now; installing another one later does not reach registries
// that already exist.
DatabaseServiceRegistry::DatabaseServiceRegistry(QObject *parent)
    : DatabaseServiceRegistry(defaultAutocompleteFactory(), parent)
{
}

DatabaseServiceRegistry::DatabaseServiceRegistry(AutocompleteFactory autocompleteFactory, QObject *parent)
    : QObject(parent)
    , m_autocompleteFactory(std::move(autocompleteFactory))
{
    observeNotifications();
    AppSingleton::instance().add(this);
}

// Services still cached when the registry goes away are closed, so that no
// connection outlives its window.
DatabaseServiceRegistry::~DatabaseServiceRegistry()
{
    close();
}

std::shared_ptr<DatabaseService> DatabaseServiceRegistry::service(const DatabaseContext &context)
{
    if (m_closed)
        return nullptr;
    if (const auto cached = m_services.value(context.id()))
        return cached;
    // Callers see a failure only as null: the exception is logged and goes no further.
    try {
        const DatabaseServiceFactory factory(std::make_shared<AppDatabaseServiceLimits>());
        std::shared_ptr<DatabaseService> made = factory.makeDatabaseService(context);
        if (made)
            m_services.insert(context.id(), made);
        return made;
    } catch (const std::exception &error) {
        qCDebug(commonLog) << "DatabaseServiceRegistry#service failed:" << error.what();
        return nullptr;
    }
}

QFuture<void> DatabaseServiceRegistry::reconnect(const DatabaseContext &context)
{
    // Without a service to change, the answer is a future that has already finished successfully,
    // so failure handlers attached to it do not run.
    const auto service = m_closed ? nullptr : m_services.value(context.id());
    if (!service) {
        QPromise<void> promise;
        promise.start();
        promise.finish();
        return promise.future();
    }
    return service->reconnect(context.connectionConfig());
}

void DatabaseServiceRegistry::discard(const DatabaseID &id)
{
    // The entries leave the tables before the service is closed, so the removal notice that
    // closing posts finds nothing left to match. The local pointer keeps the service alive until
    // close has returned.
    const auto service = m_services.take(id);
    m_files.remove(id);
    m_autocomplete.remove(id);
    if (service)
        service->close();
}

QVariant DatabaseServiceRegistry::notificationTag() const
{
    // The object's address as a number, which differs between registries that exist at the same
    // time.
    return QVariant::fromValue(qulonglong(reinterpret_cast<quintptr>(this)));
}

std::optional<DatabaseFile> DatabaseServiceRegistry::databaseFile(const DatabaseContext &context)
{
    if (m_closed)
        return std::nullopt;
    // A hit does not touch the disk, so the record stays as first read until a size notification
    // refreshes it.
    const auto cached = m_files.constFind(context.id());
    if (cached != m_files.cend())
        return cached->file;
    const QString path = localPath(context);
    const auto file = readFile(path);
    // The path is stored with the record because a size notification is handled by id alone,
    // without a context to take the path from.
    if (file)
        m_files.insert(context.id(), FileEntry{*file, path});
    return file;
}

std::shared_ptr<AutocompleteDataSource>
DatabaseServiceRegistry::autocompleteDataSource(const std::shared_ptr<DatabaseMetadataService> &metadata)
{
    if (m_closed || !metadata || !m_autocompleteFactory)
        return nullptr;
    const DatabaseID id = metadata->id();
    if (const auto cached = m_autocomplete.value(id))
        return cached;
    auto made = m_autocompleteFactory(metadata);
    if (made)
        m_autocomplete.insert(id, made);
    return made;
}

void DatabaseServiceRegistry::close()
{
    if (m_closed)
        return;
    // Set before any service is closed, so a call that comes back in during closing is turned away
    // and cannot refill the caches.
    m_closed = true;
    m_observers.clear();
    // Take the table first: closing posts "DatabaseServiceRemoved", and
    // nothing may change the table while it is walked.
    const auto services = std::exchange(m_services, {});
    m_files.clear();
    m_autocomplete.clear();
    for (const auto &service : services)
        service->close();
}

void DatabaseServiceRegistry::observeNotifications()
{
    auto &center = NotificationCenter::instance();
    m_observers.push_back(center.observe(AppNotifications::databaseContextChanged, this,
                                         [this](const Notification &n) { contextChanged(n.userInfo); }));
    m_observers.push_back(center.observe(AppNotifications::databaseSizeMightHaveChanged, this,
                                         [this](const Notification &n) { sizeMightHaveChanged(n.userInfo); }));
    m_observers.push_back(center.observe(DatabaseServiceNotifications::databaseServiceRemoved, this,
                                         [this](const Notification &n) { serviceRemoved(n.userInfo); }));
}

void DatabaseServiceRegistry::contextChanged(const QVariantMap &userInfo)
{
    const auto id = databaseId(userInfo);
    const auto context = userInfo.value(AppNotifications::databaseContextKey).value<std::shared_ptr<DatabaseContext>>();
    if (!id || !context)
        return;
    // Without a target the notification concerns every registry; with one, only the registry whose
    // tag matches goes on.
    const QVariant target = userInfo.value(AppNotifications::serviceRegistryKey);
    if (target.isValid() && target != notificationTag())
        return;
    // With no cached service there is no connection to change.
    if (!m_services.contains(*id))
        return;
    const DatabaseID changed = *id;
    // The specific handler comes first because it has a text meant for display. Once it has
    // handled the error, the resulting future counts as succeeded and the second handler is
    // skipped; other exceptions pass on to the second. The id is captured by value, as the
    // handlers may run after this method has returned.
    GuardedFuture(reconnect(*context))
        .onFailed(this,
                  [this, changed](const DatabaseServiceError &error) {
                      qCWarning(commonLog) << "DatabaseServiceRegistry#reconnect failed:" << error.what();
                      emit reconnectFailed(changed, error.localizedDescription());
                  })
        .onFailed(this, [this, changed](const std::exception &error) {
            qCWarning(commonLog) << "DatabaseServiceRegistry#reconnect failed:" << error.what();
            emit reconnectFailed(changed, QString::fromLocal8Bit(error.what()));
        });
}

void DatabaseServiceRegistry::sizeMightHaveChanged(const QVariantMap &userInfo)
{
    const auto id = databaseId(userInfo);
    if (!id)
        return;
    const auto entry = m_files.find(*id);
    if (entry != m_files.end()) {
        // The record is replaced in place or erased, so an outdated one is not served after a
        // failed read. The signal below follows in either case, and also when nothing was cached.
        if (const auto file = readFile(entry->path))
            entry->file = *file;
        else
            m_files.erase(entry);
    }
    emit databaseFileRefreshed(*id);
}

void DatabaseServiceRegistry::serviceRemoved(const QVariantMap &userInfo)
{
    bool ok = false;
    // A missing or non-numeric serial leaves ok false, and the notice is ignored.
    const qulonglong serial = userInfo.value(DatabaseServiceNotifications::serviceObjectIdKey).toULongLong(&ok);
    if (!ok)
        return;
    for (auto it = m_services.cbegin(); it != m_services.cend(); ++it) {
        // Only our own cached service counts, named by its serial: a newer
        // service may live at the address of the closed one.
        if (it.value()->instanceSerial() != serial)
            continue;
        // The key is copied because removing the entry destroys the node it lives in. That also
        // invalidates the iterator, so the loop must end here.
        const DatabaseID id = it.key();
        m_services.remove(id);
        m_files.remove(id);
        m_autocomplete.remove(id);
        return;
    }
}

// Turns an empty path and a failed read alike into no record, so callers need no exception
// handling.
std::optional<DatabaseFile> DatabaseServiceRegistry::readFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    try {
        return DefaultDatabaseFileService().databaseFile(path);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
