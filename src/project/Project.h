#pragma once

#include "Database.h"
#include "ProjectMetaInformation.h"

#include <QObject>

#include <functional>

// The open project: its ordered databases and its identity. Observable; main
// thread only. A change of the database list that really alters it (element
// by element) posts "ProjectDidChange" on the app-wide centre, so the
// document is marked edited. Construction never posts.
class Project : public QObject
{
    Q_OBJECT

public:
    explicit Project(DatabaseList databases = {}, ProjectMetaInformation metaInformation = {});

    [[nodiscard]] const DatabaseList &databases() const noexcept { return m_databases; }
    void setDatabases(DatabaseList databases);
    // One in-place modification counts as one change.
    void modifyDatabases(const std::function<void(DatabaseList &)> &modification);
    void appendDatabase(std::shared_ptr<Database> database);

    // The database with that id, or null.
    [[nodiscard]] std::shared_ptr<Database> database(const DatabaseID &id) const;

    [[nodiscard]] const ProjectMetaInformation &metaInformation() const noexcept { return m_metaInformation; }
    void setMetaInformation(ProjectMetaInformation metaInformation);

    // A copy that shares nothing mutable with this one, for writing.
    [[nodiscard]] std::shared_ptr<Project> deepCopy() const;

signals:
    // Every assignment of the list, also one that changes nothing.
    void databasesChanged();
    void metaInformationChanged();

private:
    void replace(DatabaseList databases);

    DatabaseList m_databases;
    ProjectMetaInformation m_metaInformation;
};
