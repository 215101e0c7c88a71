#pragma once

#include "ConnectionSettings.h"

#include "database_service/DatabaseID.h"
#include "database_service/NotificationObserver.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class DatabaseService;
class DatabaseServiceRegistry;
struct Notification;

// The settings of one database's connection for the facts form and the
// information panel: the library version, the page limit, foreign keys, the
// journal mode and whether the file is read-only. The PRAGMA reads run on
// the service's worker; the last values stay until new ones have all come
// back, and only the newest read publishes. Reads again, and asks for the
// service again (a changed context reconnects it), on "JournalModeChanged"
// and "DatabaseContextChanged" for its own database. GUI thread.
class ConnectionSettingsViewModel : public QObject
{
    Q_OBJECT

public:
    // The database's service now, or null when there is none.
    using ServiceSource = std::function<std::shared_ptr<DatabaseService>()>;

    // The registry's service for the database's current context; null once
    // either is gone. Both are held weakly.
    [[nodiscard]] static ServiceSource registryService(const std::shared_ptr<Database> &database,
                                                       std::weak_ptr<DatabaseServiceRegistry> registry);

    ConnectionSettingsViewModel(DatabaseID databaseId, ServiceSource serviceSource, QObject *parent = nullptr);
    ~ConnectionSettingsViewModel() override;

    // True while the service and its metadata service are there.
    [[nodiscard]] bool hasService() const noexcept { return m_hasService; }
    // The last settings read; absent until the first read has come back.
    [[nodiscard]] const std::optional<ConnectionSettings> &settings() const noexcept { return m_settings; }

    // Asks for the service and reads the settings.
    void refresh();

signals:
    // hasService or settings changed.
    void changed();

private:
    struct PendingRead;

    void finish(quint64 generation, const std::shared_ptr<PendingRead> &pending);
    void handleChangeNotification(const Notification &notification);

    DatabaseID m_databaseId;
    ServiceSource m_serviceSource;
    bool m_hasService = false;
    std::optional<ConnectionSettings> m_settings;
    quint64 m_generation = 0;
    std::vector<NotificationObserver> m_observers;
};
