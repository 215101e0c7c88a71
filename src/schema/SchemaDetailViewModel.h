#pragma once

#include "database_service/ForeignKeyViolation.h"
#include "database_service/IndexInfo.h"
#include "database_service/References.h"
#include "database_service/TableInfo.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class DatabaseMetadataService;

// The schema of one table for its schema window, read once on the database
// service's worker: the table's columns, its indexes and the database's
// references, in that order (the first failure ends the load with
// `failureTitle` and the error in `failureDetail`), then the foreign-key check,
// whose failure does not end it. The row count is asked for once, beside
// the load, and arrives on its own; a failed count leaves it absent. The
// metadata service is kept for the model's life. GUI thread.
class SchemaDetailViewModel : public QObject
{
    Q_OBJECT

public:
    enum class State { idle, loading, loaded, failed };
    // The violations, or the error's description when the check failed.
    using ForeignKeyCheck = std::variant<QList<ForeignKeyViolation>, QString>;

    SchemaDetailViewModel(std::shared_ptr<DatabaseMetadataService> metadata, QString tableName,
                          QObject *parent = nullptr);
    ~SchemaDetailViewModel() override;

    // Starts the load and the count; a second call starts them again and
    // drops the answers to the first.
    void load();

    [[nodiscard]] const std::shared_ptr<DatabaseMetadataService> &metadata() const noexcept { return m_metadata; }
    [[nodiscard]] const QString &tableName() const noexcept { return m_tableName; }
    [[nodiscard]] State state() const noexcept { return m_state; }
    [[nodiscard]] const QString &failureTitle() const noexcept { return m_failureTitle; }
    [[nodiscard]] const QString &failureDetail() const noexcept { return m_failureDetail; }
    // Valid once loaded.
    [[nodiscard]] const TableInfo &tableInfo() const noexcept { return m_tableInfo; }
    [[nodiscard]] const QList<IndexInfo> &indexList() const noexcept { return m_indexList; }
    [[nodiscard]] const References &references() const noexcept { return m_references; }
    [[nodiscard]] const ForeignKeyCheck &foreignKeyCheck() const noexcept { return m_foreignKeyCheck; }
    // Absent until counted, and for good when counting failed.
    [[nodiscard]] std::optional<qint64> rowCount() const noexcept { return m_rowCount; }

signals:
    void stateChanged();
    void rowCountChanged();

private:
    template<typename T>
    void request(QFuture<T> future, std::function<void(const T &)> done,
                 std::function<void(const std::exception_ptr &)> failed);
    void fail(const std::exception_ptr &failure);
    void setState(State state);

    std::shared_ptr<DatabaseMetadataService> m_metadata;
    QString m_tableName;
    State m_state = State::idle;
    QString m_failureTitle;
    QString m_failureDetail;
    TableInfo m_tableInfo;
    QList<IndexInfo> m_indexList;
    References m_references;
    ForeignKeyCheck m_foreignKeyCheck;
    std::optional<qint64> m_rowCount;
    quint64 m_generation = 0;
};
