#pragma once

#include "SQLEditorContent.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseID.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

#include <memory>

using SQLEditorContentList = QList<std::shared_ptr<SQLEditorContent>>;

// One database entry of a project: how to open it and its editor tabs, in
// order. Shared between the project, the window's views and the current
// selection; main thread only. Identified by its context's DatabaseID.
class Database : public QObject
{
    Q_OBJECT

public:
    Database(std::shared_ptr<DatabaseContext> context, SQLEditorContentList editors = {});

    [[nodiscard]] DatabaseID id() const;

    [[nodiscard]] const std::shared_ptr<DatabaseContext> &databaseContext() const noexcept { return m_context; }
    // Notifies observers of this database; posts no notification.
    void setDatabaseContext(std::shared_ptr<DatabaseContext> context);

    [[nodiscard]] const SQLEditorContentList &editors() const noexcept { return m_editors; }
    void setEditors(SQLEditorContentList editors);
    void appendEditor(std::shared_ptr<SQLEditorContent> editor);
    // Removes the tab with that id; false when there is none.
    bool removeEditor(const QUuid &editorId);

    // A copy that shares nothing mutable with this one: the context and every
    // tab are copied.
    [[nodiscard]] std::shared_ptr<Database> deepCopy() const;

    // {"database": <context>, "editors": [<tab>, ...]}
    [[nodiscard]] QJsonObject toJson() const;
    // Throws FileFormatError when the context or a tab cannot be decoded.
    [[nodiscard]] static std::shared_ptr<Database> fromJson(const QJsonObject &object);

    // Equal contexts and equal tab lists (tab by tab).
    [[nodiscard]] bool operator==(const Database &other) const;

signals:
    void databaseContextChanged();
    void editorsChanged();

private:
    std::shared_ptr<DatabaseContext> m_context;
    SQLEditorContentList m_editors;
};

using DatabaseList = QList<std::shared_ptr<Database>>;

// Element-wise equality of the databases themselves, not of the pointers.
[[nodiscard]] bool databaseListsEqual(const DatabaseList &a, const DatabaseList &b);
