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

EntityViewModel::EntityViewModel(const std::shared_ptr<DatabaseMetadataService> &metadata, QObject *parent)
    : QObject(parent)
    , m_metadata(metadata)
    , m_databaseId(metadata ? metadata->id() : DatabaseID())
{
    // Any database's change may be this one's: the same file can be open
    // under several entries, or attached to another connection. A schema
    // that has not changed is answered by the service without reading it.
    m_observer = NotificationCenter::instance().observe(AppNotifications::schemaMightHaveChanged, this,
                                                        [this](const Notification &) { loadEntities(); });
}

EntityViewModel::~EntityViewModel() = default;

void EntityViewModel::loadEntities()
{
    const auto metadata = m_metadata.lock();
    if (!metadata)
        return;
    const quint64 generation = ++m_generation;
    setLoading(true);
    // The rows are made on a pool thread: their number grows with the schema.
    // The unchanged ones share the last outline's, so the list tells them at
    // a glance.
    const DatabaseID database = m_databaseId;
    GuardedFuture(metadata->schemaOutline().then(
                      QtFuture::Launch::Async,
                      [database, previous = m_entities](const std::shared_ptr<const SchemaOutline> &outline) {
                          QList<EntityListItem> rows = EntityItemsBuilder(database).groups(
                              outline->schema, outline->tables, outline->indexes);
                          EntityListItem::shareUnchanged(rows, previous);
                          return Outline{outline, std::move(rows)};
                      }))
        .then(this, [this, generation](QFuture<Outline> answer) {
            if (generation != m_generation)
                return;
            QString error;
            if (const auto outline = takeResult(answer, &error))
                publish(*outline);
            else
                fail(error);
        });
}

void EntityViewModel::publish(const Outline &outline)
{
    const bool changed = outline.source != m_source;
    m_source = outline.source;
    if (changed)
        m_entities = outline.entities;
    setLoading(false);
    if (m_message) {
        m_message.reset();
        emit messageChanged();
    }
    if (changed)
        emit entitiesChanged();
}

void EntityViewModel::fail(const QString &error)
{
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
