#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DatabaseService;
class ProjectWindow;

// The databases of a project window whose connection is inside a
// transaction, and the step that commits or rolls them all back before the
// window closes its connections (which would roll them back unasked). GUI
// thread.
class OpenTransactions
{
public:
    // The window's databases, in the project's order, whose cached service
    // is not in autocommit mode.
    [[nodiscard]] static OpenTransactions of(const ProjectWindow &window);

    [[nodiscard]] bool isEmpty() const noexcept { return m_entries.isEmpty(); }
    [[nodiscard]] QStringList names() const;

    // Commits (or rolls back) every transaction. The event loop goes on
    // while the connections answer. The first failure's text, or nothing.
    [[nodiscard]] std::optional<QString> end(bool rollback) const;

private:
    struct Entry
    {
        QString name;
        std::shared_ptr<DatabaseService> service;
    };

    QList<Entry> m_entries;
};
