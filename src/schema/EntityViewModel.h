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
struct SchemaOutline;

// The outline of one database's schema for the entity list. A load asks the
// metadata service for the schema outline (shared with the other readers of
// the same database) and makes the rows off the GUI thread; the last outline
// stays until the new one is complete, and an answer to an older load is
// dropped. A failed read keeps the outline and sets `message`, until a later
// load succeeds. Reloads itself on every "SchemaMightHaveChanged": the file
// of another entry may be this one's. GUI thread.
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
    // entitiesChanged follows only when the schema read differs from the
    // last one.
    void loadEntities();

signals:
    void entitiesChanged();
    void messageChanged();
    void loadingChanged();

private:
    struct Outline
    {
        std::shared_ptr<const SchemaOutline> source;
        QList<EntityListItem> entities;
    };

    void publish(const Outline &outline);
    void fail(const QString &error);
    void setLoading(bool loading);

    std::weak_ptr<DatabaseMetadataService> m_metadata;
    DatabaseID m_databaseId;
    QList<EntityListItem> m_entities;
    // What the rows were made from: an unchanged schema is answered with
    // the same outline and publishes nothing.
    std::shared_ptr<const SchemaOutline> m_source;
    std::optional<Message> m_message;
    quint64 m_generation = 0;
    bool m_loading = false;
    NotificationObserver m_observer;
};
