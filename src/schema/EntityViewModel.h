#pragma once

#include "EntityListItem.h"

#include "database_service/DatabaseID.h"
#include "database_service/NotificationObserver.h"
#include "project/Message.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class DatabaseMetadataService;
struct SchemaInformation;
struct Notification;

// The outline of one database's schema for the entity list. A load reads the
// schema, then each table's columns and each index's entries, all on the
// database service's worker; the last outline stays until the new one is
// complete, and an answer to an older load is dropped. A failed schema read
// keeps the outline and sets `message`, which stays for the model's life.
// Reloads itself when "SchemaMightHaveChanged" names its database. GUI
// thread.
class EntityViewModel : public QObject
{
    Q_OBJECT

public:
    explicit EntityViewModel(const std::shared_ptr<DatabaseMetadataService> &metadata, QObject *parent = nullptr);
    ~EntityViewModel() override;

    [[nodiscard]] const QList<EntityListItem> &entities() const noexcept { return m_entities; }
    [[nodiscard]] const std::optional<Message> &message() const noexcept { return m_message; }
    [[nodiscard]] const DatabaseID &databaseId() const noexcept { return m_databaseId; }
    // True from a load's start until its outline or failure arrives.
    [[nodiscard]] bool isLoading() const noexcept { return m_loading; }

    // Starts a load; does nothing once the metadata service is gone.
    void loadEntities();

signals:
    void entitiesChanged();
    void messageChanged();
    void loadingChanged();

private:
    struct Pending;

    void schemaRead(quint64 generation, const SchemaInformation &schema);
    void finish(quint64 generation, const std::shared_ptr<Pending> &pending);
    void fail(quint64 generation, const QString &error);
    void setLoading(bool loading);
    void schemaMightHaveChanged(const Notification &notification);

    std::weak_ptr<DatabaseMetadataService> m_metadata;
    DatabaseID m_databaseId;
    QList<EntityListItem> m_entities;
    std::optional<Message> m_message;
    quint64 m_generation = 0;
    bool m_loading = false;
    NotificationObserver m_observer;
};
