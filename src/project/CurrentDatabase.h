#pragma once

#include "Database.h"

#include <QObject>

#include <memory>

// The database selected in a project window's sidebar; none when created.
// One per window; GUI thread.
class CurrentDatabase : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::shared_ptr<Database> &activeDatabase() const noexcept { return m_activeDatabase; }
    void setActiveDatabase(std::shared_ptr<Database> database);

signals:
    void activeDatabaseChanged();

private:
    std::shared_ptr<Database> m_activeDatabase;
};
