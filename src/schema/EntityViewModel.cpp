#include "EntityViewModel.h"

#include "EntityItemsBuilder.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/FailureDescription.h"
#include "database_service/NotificationCenter.h"
#include "database_service/SqliteError.h"
#include "project/AppNotifications.h"
#include "project/GuardedFuture.h"

#include <QFuture>

#include <exception>

namespace {

// The future's value, or nothing when it failed or was cancelled; `error`
// gets the reason.
template<typename T>
std::optional<T> takeResult(QFuture<T> &future, QString *error = nullptr)
{
    try {
        if (future.resultCount() > 0)
            return future.result();
        future.waitForFinished(); // rethrows the stored failure
        if (error)
            *error = QStringLiteral("the request was cancelled");
    } catch (...) {
        if (error)
            // A SQLite error in its short form, without the SQL.
            *error = describeFailure(std::current_exception(),
                                     [](const SqliteError &failure) { return failure.summary(); });
    }
    return std::nullopt;
}

} // namespace

struct EntityViewModel::Pending
{
    SchemaInformation schema;
    EntityItemsBuilder::TableInfos tables;
    EntityItemsBuilder::IndexColumns indexes;
    int remaining = 0;
};

EntityViewModel::EntityViewModel(const std::shared_ptr<DatabaseMetadataService> &metadata, QObject *parent)
    : QObject(parent)
    , m_metadata(metadata)
    , m_databaseId(metadata ? metadata->id() : DatabaseID())
{
    m_observer = NotificationCenter::instance().observe(
        AppNotifications::schemaMightHaveChanged, this,
        [this](const Notification &notification) { schemaMightHaveChanged(notification); });
}

EntityViewModel::~EntityViewModel() = default;

void EntityViewModel::schemaMightHaveChanged(const Notification &notification)
{
    const QVariant id = notification.userInfo.value(AppNotifications::databaseIdKey);
    if (id.metaType() == QMetaType::fromType<DatabaseID>() && id.value<DatabaseID>() == m_databaseId)
        loadEntities();
}

void EntityViewModel::loadEntities()
{
    const auto metadata = m_metadata.lock();
    if (!metadata)
        return;
    const quint64 generation = ++m_generation;
    setLoading(true);
    GuardedFuture(metadata->schemaInformation(false)).then(this, [this, generation](QFuture<SchemaInformation> answer) {
        if (generation != m_generation)
            return;
        QString error;
        if (const auto schema = takeResult(answer, &error))
            schemaRead(generation, *schema);
        else
            fail(generation, error);
    });
}

// The columns of each table and the entries of each index come in one round
// of requests, queued on the worker one after the other.
void EntityViewModel::schemaRead(quint64 generation, const SchemaInformation &schema)
{
    const auto metadata = m_metadata.lock();
    auto pending = std::make_shared<Pending>();
    pending->schema = schema;
    if (!metadata) {
        finish(generation, pending);
        return;
    }
    const auto tables = schema.tables.value_or(QList<TableMeta>());
    const auto indexes = schema.indexes.value_or(QList<IndexMeta>());
    pending->remaining = int(tables.size() + indexes.size());
    // An answer that is in already comes back within the request itself, so
    // whether anything is asked for is decided before the requests go out.
    if (pending->remaining == 0) {
        finish(generation, pending);
        return;
    }
    for (const TableMeta &table : tables) {
        GuardedFuture(metadata->tableInfo(table.name)).then(this, [this, generation, pending, name = table.name](QFuture<TableInfo> answer) {
            if (const auto info = takeResult(answer))
                pending->tables.insert(name, *info);
            --pending->remaining;
            finish(generation, pending);
        });
    }
    for (const IndexMeta &index : indexes) {
        GuardedFuture(metadata->indexColumns(index.name))
            .then(this, [this, generation, pending, name = index.name](QFuture<QList<IndexColumnInfo>> answer) {
                if (const auto columns = takeResult(answer))
                    pending->indexes.insert(name, *columns);
                --pending->remaining;
                finish(generation, pending);
            });
    }
}

void EntityViewModel::finish(quint64 generation, const std::shared_ptr<Pending> &pending)
{
    if (generation != m_generation || pending->remaining > 0)
        return;
    m_entities = EntityItemsBuilder(m_databaseId).groups(pending->schema, pending->tables, pending->indexes);
    setLoading(false);
    emit entitiesChanged();
}

void EntityViewModel::fail(quint64 generation, const QString &error)
{
    if (generation != m_generation)
        return;
    m_message = Message(QStringLiteral("Unable to retrieve database schema. Underlying error: ") + error,
                        Message::MessageType::error);
    setLoading(false);
    emit messageChanged();
}

void EntityViewModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}
