/*
 * Keeps a context and an ordered tab list behind shared pointers. The setters store the new value
 * before they signal, so a slot reads the new state. Saving and loading use the same two keys, and
 * loading throws instead of returning a partly filled database. Comparison goes by content and tab
 * order, not by object identity.
 */
#include "Database.h"

#include "FileFormatError.h"

#include <QJsonArray>

namespace {

const QString databaseKey = QStringLiteral("database");
const QString editorsKey = QStringLiteral("editors");

// The pointer comparison settles the same object and the case of two nulls, so a null found after
// it means that just one side is missing. Otherwise two contexts are equal when they serialize to
// the same JSON.
bool contextsEqual(const std::shared_ptr<DatabaseContext> &a, const std::shared_ptr<DatabaseContext> &b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->toJson() == b->toJson();
}

} // namespace

Database::Database(std::shared_ptr<DatabaseContext> context, SQLEditorContentList editors)
    : m_context(std::move(context))
    , m_editors(std::move(editors))
{
    Q_ASSERT(m_context);
}

DatabaseID Database::id() const
{
    return m_context->id();
}

void Database::setDatabaseContext(std::shared_ptr<DatabaseContext> context)
{
    Q_ASSERT(context);
    m_context = std::move(context);
    emit databaseContextChanged();
}

// Signals even when the new list equals the old one.
void Database::setEditors(SQLEditorContentList editors)
{
    m_editors = std::move(editors);
    emit editorsChanged();
}

void Database::appendEditor(std::shared_ptr<SQLEditorContent> editor)
{
    m_editors.append(std::move(editor));
    emit editorsChanged();
}

bool Database::removeEditor(const QUuid &editorId)
{
    // Removes every tab with that id, not just the first, and signals only if the list really
    // changed.
    const auto removed = m_editors.removeIf([&](const auto &editor) { return editor->id() == editorId; });
    if (removed > 0)
        emit editorsChanged();
    return removed > 0;
}

std::shared_ptr<Database> Database::deepCopy() const
{
    SQLEditorContentList editors;
    editors.reserve(m_editors.size());
    for (const auto &editor : m_editors)
        editors.append(editor->copy());
    return std::make_shared<Database>(std::make_shared<DatabaseContext>(*m_context), std::move(editors));
}

QJsonObject Database::toJson() const
{
    QJsonArray editors;
    for (const auto &editor : m_editors)
        editors.append(editor->toJson());
    return {{databaseKey, m_context->toJson()}, {editorsKey, editors}};
}

std::shared_ptr<Database> Database::fromJson(const QJsonObject &object)
{
    // The constructor merely asserts that there is a context, so bad input has to be turned away
    // here, before an object is made.
    auto context = DatabaseContext::fromJson(object.value(databaseKey));
    if (!context)
        throw FileFormatError::corrupt(QStringLiteral("a database has no valid \"database\""));
    const QJsonValue editorsValue = object.value(editorsKey);
    // A missing key yields an undefined value, which is no array and is rejected too; an empty
    // array is accepted and gives a database without tabs.
    if (!editorsValue.isArray())
        throw FileFormatError::corrupt(QStringLiteral("a database has no valid \"editors\""));
    SQLEditorContentList editors;
    for (const QJsonValue &editor : editorsValue.toArray()) {
        if (!editor.isObject())
            throw FileFormatError::corrupt(QStringLiteral("an editor tab is no object"));
        editors.append(SQLEditorContent::fromJson(editor.toObject()));
    }
    return std::make_shared<Database>(std::move(context), std::move(editors));
}

bool Database::operator==(const Database &other) const
{
    if (!contextsEqual(m_context, other.m_context) || m_editors.size() != other.m_editors.size())
        return false;
    // The sizes are known to match here, so one index is valid in both lists.
    for (qsizetype i = 0; i < m_editors.size(); ++i) {
        if (!(*m_editors.at(i) == *other.m_editors.at(i)))
            return false;
    }
    return true;
}

bool databaseListsEqual(const DatabaseList &a, const DatabaseList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Entries that share one object are settled by the pointer test, without comparing their
        // contents.
        if (a.at(i) != b.at(i) && !(*a.at(i) == *b.at(i)))
            return false;
    }
    return true;
}
