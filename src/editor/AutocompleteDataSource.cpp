#include "AutocompleteDataSource.h"

#include "ReadyMadeStatements.h"
#include "SqlVocabulary.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceError.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/GuardedFuture.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using Autocomplete::ItemType;
using Autocomplete::Suggestion;

namespace {

// Names in one case as SQLite compares them: only the ASCII letters fold, so
// "Ü" and "ü" stay two names.
QString foldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

QList<Suggestion> suggestionsOf(QStringList names, ItemType type)
{
    std::sort(names.begin(), names.end());
    QList<Suggestion> list;
    list.reserve(names.size());
    for (QString &name : names)
        list.append(Suggestion{std::move(name), type});
    return list;
}

// A cancelled read carries no names.
QStringList namesOf(const QFuture<QStringList> &read)
{
    return read.resultCount() > 0 ? read.result() : QStringList();
}

} // namespace

AutocompleteDataSource::AutocompleteDataSource(std::shared_ptr<DatabaseMetadataService> metadata, QObject *parent)
    : QObject(parent)
    , m_metadata(std::move(metadata))
{
    QList<Suggestion> fixed;
    for (const QString &keyword : SqlVocabulary::keywords())
        fixed.append(Suggestion{keyword, ItemType::keyword});
    for (const QString &function : SqlVocabulary::functions())
        fixed.append(Suggestion{function, ItemType::function});
    appendCandidates(m_all, fixed);

    m_schemaObserver = NotificationCenter::instance().observe(
        AppNotifications::schemaMightHaveChanged, this, [this](const Notification &n) { reloadOnSchemaChange(n); });
    loadSchema();
}

AutocompleteDataSource::~AutocompleteDataSource() = default;

QList<Suggestion> AutocompleteDataSource::suggestions(const QString &fragment) const
{
    const QString prefix = fragment.trimmed().toLower();
    if (prefix.isEmpty())
        return {};
    QList<Suggestion> found;
    const auto collect = [&found, &prefix](const std::vector<Candidate> &candidates) {
        for (const Candidate &candidate : candidates) {
            if (candidate.folded.startsWith(prefix))
                found.append(candidate.suggestion);
        }
    };
    collect(m_all);
    collect(m_schema.candidates);
    return found;
}

bool AutocompleteDataSource::isEntity(const QString &text) const
{
    // The highlighter asks for every object name it colours; a long text is
    // turned away before any copy is made.
    if (text.size() > entityTextLimit)
        return false;
    QStringView name(text);
    if (!name.isEmpty() && (name.front() == u'`' || name.front() == u'[' || name.front() == u'"'))
        name = name.mid(1);
    if (!name.isEmpty() && (name.back() == u'`' || name.back() == u']' || name.back() == u'"'))
        name.chop(1);
    return m_schema.entityNames.contains(foldedName(name));
}

bool AutocompleteDataSource::isEntityName(const QString &name) const
{
    return name.size() <= entityTextLimit && m_schema.entityNames.contains(foldedName(name));
}

QList<Suggestion> AutocompleteDataSource::entities() const
{
    return m_schema.tables + m_schema.views;
}

QList<Suggestion> AutocompleteDataSource::all() const
{
    QList<Suggestion> list;
    list.reserve(qsizetype(m_all.size()));
    for (const Candidate &candidate : m_all)
        list.append(candidate.suggestion);
    return list;
}

void AutocompleteDataSource::loadSchema()
{
    if (!m_metadata)
        return;
    const quint64 generation = ++m_generation;
    m_loading = true;
    // A continuation attached to a read that the worker has already done
    // runs at once, inside this call; each answer is taken on a later turn
    // of the event loop instead, so that a read always ends after the call
    // that started it, and after any read started before it.
    const auto later = [this](auto step) { QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection); };
    // The outline is the one the entity list reads: asked for together,
    // they share one read of the schema.
    GuardedFuture(m_metadata->schemaOutline())
        .then(this,
              [this, generation, later](const std::shared_ptr<const SchemaOutline> &outline) {
                  later([this, generation, outline] { readPragmas(generation, outline); });
              })
        .onFailed(this,
                  [this, generation, later](const DatabaseServiceError &error) {
                      const bool gone = error.kind() == DatabaseServiceError::Kind::connectionNotAvailable;
                      later([this, generation, gone] { schemaReadFailed(generation, gone); });
                  })
        .onFailed(this, [this, generation, later] { later([this, generation] { schemaReadFailed(generation, false); }); })
        .onCanceled(this, [this, generation, later] { later([this, generation] { schemaReadFailed(generation, true); }); });
}

void AutocompleteDataSource::reloadOnSchemaChange(const Notification &notification)
{
    const QVariant id = notification.userInfo.value(AppNotifications::databaseIdKey);
    if (!m_metadata || id.metaType() != QMetaType::fromType<DatabaseID>())
        return;
    if (id.value<DatabaseID>() == m_metadata->id())
        loadSchema();
}

// The pragma names are read after the outline; the columns of every table
// (for the INSERT statements) come from the outline.
void AutocompleteDataSource::readPragmas(quint64 generation, const std::shared_ptr<const SchemaOutline> &outline)
{
    if (generation != m_generation || !m_metadata)
        return;
    GuardedFuture(m_metadata->pragmaList().onFailed([] { return QStringList(); }))
        .then(this, [this, generation, outline](const QFuture<QStringList> &done) {
            if (generation != m_generation)
                return;
            // The lists grow with the schema: they are made on a pool thread.
            GuardedFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                            [outline, pragmas = namesOf(done)] { return makeSchema(*outline, pragmas); }))
                .then(this, [this, generation](QFuture<Schema> made) { publish(generation, made.takeResult()); });
        });
}

void AutocompleteDataSource::schemaReadFailed(quint64 generation, bool connectionGone)
{
    if (generation != m_generation)
        return;
    if (connectionGone) {
        // Nothing can be read any more; the last schema stays.
        m_loading = false;
        return;
    }
    // An unreadable schema offers no names, but the pragmas are still read.
    readPragmas(generation, std::make_shared<const SchemaOutline>());
}

AutocompleteDataSource::Schema AutocompleteDataSource::makeSchema(const SchemaOutline &outline,
                                                                  const QStringList &pragmas)
{
    QStringList tables;
    QList<QStringList> columns;
    for (const TableMeta &table : outline.schema.tables.value_or(QList<TableMeta>())) {
        tables.append(table.name);
        QStringList names;
        if (const auto info = outline.tables.constFind(table.name); info != outline.tables.cend()) {
            names.reserve(info->columns.size());
            for (const ColumnInfo &column : info->columns)
                names.append(column.name);
        }
        columns.append(names);
    }
    QStringList views;
    for (const ViewMeta &view : outline.schema.views.value_or(QList<ViewMeta>()))
        views.append(view.name);

    Schema schema;
    schema.tables = suggestionsOf(tables, ItemType::table);
    schema.views = suggestionsOf(views, ItemType::view);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        for (QString &statement : ReadyMadeStatements::forTable(tables.at(i), columns.at(i)))
            schema.extendedStatements.append(Suggestion{std::move(statement), ItemType::extendedStatement});
    }
    for (const QString &view : views) {
        for (QString &statement : ReadyMadeStatements::forView(view))
            schema.extendedStatements.append(Suggestion{std::move(statement), ItemType::extendedStatement});
    }
    for (const QString &name : tables)
        schema.entityNames.insert(foldedName(name));
    for (const QString &name : views)
        schema.entityNames.insert(foldedName(name));
    schema.pragmaList = pragmas;
    schema.candidates.reserve(std::size_t(schema.tables.size() + schema.views.size() + schema.extendedStatements.size()));
    appendCandidates(schema.candidates, schema.tables);
    appendCandidates(schema.candidates, schema.views);
    appendCandidates(schema.candidates, schema.extendedStatements);
    return schema;
}

void AutocompleteDataSource::publish(quint64 generation, Schema schema)
{
    if (generation != m_generation)
        return;
    m_schema = std::move(schema);

    const QStringList &pragmas = m_schema.pragmaList;
    if (!m_allHasPragmas && !pragmas.isEmpty()) {
        QList<Suggestion> names;
        for (const QString &pragma : pragmas)
            names.append(Suggestion{pragma, ItemType::pragma});
        appendCandidates(m_all, names);
        m_allHasPragmas = true;
    }
    m_loading = false;
    emit schemaLoaded();
}

void AutocompleteDataSource::appendCandidates(std::vector<Candidate> &candidates, const QList<Suggestion> &list)
{
    for (const Suggestion &suggestion : list)
        candidates.push_back(Candidate{suggestion, suggestion.text.toLower()});
}
