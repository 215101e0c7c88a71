#pragma once

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseFile.h"
#include "database_service/DatabaseID.h"
#include "database_service/NotificationObserver.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class AutocompleteDataSource; // the editor's completion source
class DatabaseMetadataService;
class DatabaseService;

// One project window's cache of what it opened per database: the database
// service, the file record (size and header) and the completion source, each
// keyed by DatabaseID. GUI thread only. It publishes nothing, so observing it
// never rebuilds a view.
//
// It reconnects a cached service on "DatabaseContextChanged" (a refusal is
// announced by reconnectFailed) unless the notification names another
// window's registry: two windows may hold the same DatabaseID (a package
// copied in the file manager) and an edit belongs to one window. It re-reads a
// cached file record on "DatabaseSizeMightHaveChanged" and drops a database's
// entries on "DatabaseServiceRemoved" when the removed service is its own
// cached object (another window may hold a service for the same id).
// Removing a database from the project does not touch the registry.
class DatabaseServiceRegistry : public QObject
{
    Q_OBJECT

public:
    using AutocompleteFactory =
        std::function<std::shared_ptr<AutocompleteDataSource>(const std::shared_ptr<DatabaseMetadataService> &)>;

    // The factory registries use when made without one; the editor module
    // installs it at start-up.
    static void setDefaultAutocompleteFactory(AutocompleteFactory factory);

    // Empty and open; registers itself (weakly) with AppSingleton.
    explicit DatabaseServiceRegistry(QObject *parent = nullptr);
    DatabaseServiceRegistry(AutocompleteFactory autocompleteFactory, QObject *parent = nullptr);
    ~DatabaseServiceRegistry() override;

    // The cached service of the context's database, or one made now (which
    // opens the file) and cached. Null when closed or when it cannot be made;
    // a failure caches nothing.
    [[nodiscard]] std::shared_ptr<DatabaseService> service(const DatabaseContext &context);
    // The cached service of that database, or null; makes none.
    [[nodiscard]] std::shared_ptr<DatabaseService> cachedService(const DatabaseID &id) const
    {
        return m_services.value(id);
    }

    // Brings the cached service of the context's database to the context's
    // connection configuration. The future fails with the service's error
    // (DatabaseServiceError) when the service refuses, as it does while a
    // transaction is open, or cannot open the file again; the caller then
    // keeps the settings in force. It finishes at once, without error, when
    // no service of that database is cached (the next one opens with the new
    // settings), when the configuration is already in force, or when the
    // registry is closed.
    [[nodiscard]] QFuture<void> reconnect(const DatabaseContext &context);

    // Closes the cached service of that database and drops its entries; the
    // next request makes a new one. For a service whose first preparation
    // failed.
    void discard(const DatabaseID &id);

    // The value of AppNotifications::serviceRegistryKey that names this registry.
    [[nodiscard]] QVariant notificationTag() const;

    // The cached file record, or one read now and cached. Nothing when closed
    // or when the file cannot be read; a failed read caches nothing.
    [[nodiscard]] std::optional<DatabaseFile> databaseFile(const DatabaseContext &context);

    // The cached completion source of the metadata service's database, or one
    // made now. Null while closed or without a factory.
    [[nodiscard]] std::shared_ptr<AutocompleteDataSource>
    autocompleteDataSource(const std::shared_ptr<DatabaseMetadataService> &metadata);

    // Closes every cached service, empties the caches and hands out nothing
    // afterwards. Called when the window goes away and at shutdown.
    void close();
    [[nodiscard]] bool isClosed() const noexcept { return m_closed; }

signals:
    // A reconnect asked for by "DatabaseContextChanged" failed: the database's
    // service keeps its old connection settings. `reason` is the text to show.
    void reconnectFailed(const DatabaseID &id, const QString &reason);
    // "DatabaseSizeMightHaveChanged" arrived for `id` and the cached file
    // record, if there was one, has been read again (or dropped when the file
    // can no longer be read). Views that show the record read it on this
    // signal, never on the notification itself, which may reach them before
    // the refresh.
    void databaseFileRefreshed(const DatabaseID &id);

private:
    struct FileEntry
    {
        DatabaseFile file;
        QString path;
    };

    void observeNotifications();
    void contextChanged(const QVariantMap &userInfo);
    void sizeMightHaveChanged(const QVariantMap &userInfo);
    void serviceRemoved(const QVariantMap &userInfo);
    static std::optional<DatabaseFile> readFile(const QString &path);

    AutocompleteFactory m_autocompleteFactory;
    QHash<DatabaseID, std::shared_ptr<DatabaseService>> m_services;
    QHash<DatabaseID, FileEntry> m_files;
    QHash<DatabaseID, std::shared_ptr<AutocompleteDataSource>> m_autocomplete;
    std::vector<NotificationObserver> m_observers;
    bool m_closed = false;
};
