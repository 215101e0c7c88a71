#pragma once

#include "database_service/DBAggregateStats.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DatabaseMetadataService;

// The size figures of one table for its table size view: the dbstat rows of
// the table and its indexes, and the page bytes of the whole file, read one
// after the other on the service's worker and published together. A
// failure publishes nothing and sets the error text; only the newest load's
// answers count. The metadata service is held weakly. GUI thread.
class StatsViewModel : public QObject
{
    Q_OBJECT

public:
    StatsViewModel(std::weak_ptr<DatabaseMetadataService> metadata, QString tableName, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QList<DBAggregateStats>> &stats() const noexcept { return m_stats; }
    // The bytes of all pages in the file's b-trees, the whole the table's
    // share is taken of.
    [[nodiscard]] const std::optional<qint64> &pageBytes() const noexcept { return m_pageBytes; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const noexcept { return m_errorMessage; }
    [[nodiscard]] const QString &tableName() const noexcept { return m_tableName; }

    void load();

signals:
    // stats and pageBytes have been replaced.
    void statsChanged();
    void errorMessageChanged();

private:
    void fail(const QString &error);

    std::weak_ptr<DatabaseMetadataService> m_metadata;
    QString m_tableName;
    std::optional<QList<DBAggregateStats>> m_stats;
    std::optional<qint64> m_pageBytes;
    std::optional<QString> m_errorMessage;
    quint64 m_generation = 0;
};
