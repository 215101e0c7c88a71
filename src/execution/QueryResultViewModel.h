#pragma once

#include "database_service/Clearable.h"
#include "database_service/QueryResult.h"

#include <QObject>
#include <QUuid>

#include <memory>

// One query result for a result table: the service's result object itself,
// whose rows are an immutable snapshot shared, never copied. GUI thread.
class QueryResultViewModel : public QObject, public Clearable {
    Q_OBJECT
public:
    // Holds a new empty query result.
    explicit QueryResultViewModel(QObject *parent = nullptr);

    [[nodiscard]] const QUuid &id() const noexcept { return id_; }

    // Never null.
    [[nodiscard]] const std::shared_ptr<QueryResult> &queryResult() const noexcept { return queryResult_; }
    // Every assignment, also of the held object, sets actuallyNeedsReload
    // and is announced.
    void setQueryResult(std::shared_ptr<QueryResult> result);

    // Tells the result table that the held result was replaced: it rebuilds
    // its columns and rows and sets this back to false.
    [[nodiscard]] bool actuallyNeedsReload() const noexcept { return actuallyNeedsReload_; }
    void setActuallyNeedsReload(bool needed) noexcept { actuallyNeedsReload_ = needed; }

    // True when the held result has an error or at least one row.
    [[nodiscard]] bool hasDisplayableResult() const;

    // Holds a new empty query result.
    void clear() override;

signals:
    void queryResultChanged();

private:
    QUuid id_;
    std::shared_ptr<QueryResult> queryResult_;
    bool actuallyNeedsReload_ = false;
};
