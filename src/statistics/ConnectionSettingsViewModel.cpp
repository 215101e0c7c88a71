/*
 * Collects one connection's settings from several asynchronous reads and publishes them as a
 * single set. A refresh takes the service from the source, fills what it can at once, then starts
 * four reads that write into one shared record. Each answer counts the record down, and the last
 * one makes it the current settings, provided no newer refresh has begun. Change notifications for
 * the same database lead back to a refresh.
 */
#include "ConnectionSettingsViewModel.h"

#include "FutureAnswer.h"
#include "StatisticsFormat.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"

#include <QTimer>

// The record one refresh fills. The count must equal the number of reads started in refresh(): too
// high and the settings are never published, too low and they are published before the last answer
// is in.
struct ConnectionSettingsViewModel::PendingRead
{
    ConnectionSettings settings;
    int remaining = 4;
};

ConnectionSettingsViewModel::ConnectionSettingsViewModel(DatabaseID databaseId, ServiceSource serviceSource,
                                                         QObject *parent)
    : QObject(parent)
    , m_databaseId(databaseId)
    , m_serviceSource(std::move(serviceSource))
{
    for (const QString &name : {AppNotifications::databaseContextChanged, AppNotifications::journalModeChanged})
        m_observers.push_back(NotificationCenter::instance().observe(
            name, this, [this](const Notification &notification) { handleChangeNotification(notification); }));
}

ConnectionSettingsViewModel::~ConnectionSettingsViewModel() = default;

ConnectionSettingsViewModel::ServiceSource
ConnectionSettingsViewModel::registryService(const std::shared_ptr<Database> &database,
                                             std::weak_ptr<DatabaseServiceRegistry> registry)
{
    // Weak pointers keep the stored function from prolonging the life of the registry or the
    // database. Both are locked on each call, and the context is looked up then too, so a replaced
    // context is picked up.
    return [registry = std::move(registry),
            database = std::weak_ptr<Database>(database)]() -> std::shared_ptr<DatabaseService> {
        const auto live = registry.lock();
        const auto db = database.lock();
        return live && db ? live->service(*db->databaseContext()) : nullptr;
    };
}

void ConnectionSettingsViewModel::handleChangeNotification(const Notification &notification)
{
    // The type is checked first because value() on a missing or different type could yield a
    // default id instead of failing.
    const QVariant id = notification.userInfo.value(AppNotifications::databaseIdKey);
    if (id.metaType() != QMetaType::fromType<DatabaseID>() || id.value<DatabaseID>() != m_databaseId)
        return;
    // After every observer of this notification: the registry reconnects the
    // service on a changed context, and the reads are to queue behind that.
    QTimer::singleShot(0, this, &ConnectionSettingsViewModel::refresh);
}

void ConnectionSettingsViewModel::refresh()
{
    // Raised before the early return below, so that losing the service also invalidates reads
    // still under way.
    const quint64 generation = ++m_generation;
    const std::shared_ptr<DatabaseService> service = m_serviceSource ? m_serviceSource() : nullptr;
    const std::shared_ptr<DatabaseMetadataService> metadata = service ? service->metadata() : nullptr;
    const bool hasService = metadata != nullptr;
    // Announced at once, before any settings arrive. The old settings are kept even when the
    // service is gone, so callers test hasService() before they show them.
    if (hasService != m_hasService) {
        m_hasService = hasService;
        emit changed();
    }
    if (!metadata)
        return;

    auto pending = std::make_shared<PendingRead>();
    ConnectionSettings &settings = pending->settings;
    settings.sqliteVersion = metadata->sqliteVersion().value_or(QStringLiteral("N/A"));
    // The library answers this one without waiting for the connection.
    const auto readOnly = service->isReadOnly();
    // Only a definite "false" gives "no"; the other alternative of the variant counts as
    // read-only.
    settings.readOnly = std::holds_alternative<bool>(readOnly) && !std::get<bool>(readOnly) ? QStringLiteral("no")
                                                                                            : QStringLiteral("yes");

    GuardedFuture(FutureAnswer::request([&] { return metadata->maxPageCount(); }))
        .then(this, [this, generation, pending](QFuture<qint64> answer) {
            QString error;
            // -1 is the reader's word for no answer (another process may hold
            // an exclusive lock): N/A, as the other facts show it.
            if (const auto count = FutureAnswer::take(answer, error); count && *count >= 0)
                pending->settings.maxPageCount = StatisticsFormat::grouped(*count);
            // Counted down after a failed answer too; otherwise one failure would hold back the
            // whole set.
            --pending->remaining;
            finish(generation, pending);
        });
    GuardedFuture(FutureAnswer::request([&] { return metadata->pageCount(); }))
        .then(this, [this, generation, pending](QFuture<qint64> answer) {
            QString error;
            if (const auto count = FutureAnswer::take(answer, error); count && *count >= 0)
                pending->settings.pageCount = *count;
            --pending->remaining;
            finish(generation, pending);
        });
    GuardedFuture(FutureAnswer::request([&] { return metadata->foreignKeySupport(); }))
        .then(this, [this, generation, pending](QFuture<ForeignKeySupport> answer) {
            QString error;
            const auto support = FutureAnswer::take(answer, error);
            // Unlike the other reads, a failure here shows its error text in place of "N/A".
            pending->settings.foreignKeys = support ? foreignKeySupportName(*support) : error;
            --pending->remaining;
            finish(generation, pending);
        });
    GuardedFuture(FutureAnswer::request([&] { return service->journalMode(); }))
        .then(this, [this, generation, pending](QFuture<std::optional<QString>> answer) {
            QString error;
            const auto mode = FutureAnswer::take(answer, error);
            // Two layers: the outer optional is empty when the read failed, the inner one when
            // there was no mode to report. Either way "N/A" stays.
            if (mode && *mode)
                pending->settings.journalMode = **mode;
            --pending->remaining;
            finish(generation, pending);
        });
}

void ConnectionSettingsViewModel::finish(quint64 generation, const std::shared_ptr<PendingRead> &pending)
{
    // If a second refresh starts while the first is waiting, the generation is 2 and the answers
    // carrying 1 end here, whatever order they arrive in.
    if (generation != m_generation || pending->remaining > 0)
        return;
    m_settings = pending->settings;
    emit changed();
}
