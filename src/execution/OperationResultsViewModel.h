#pragma once

#include "database_service/Clearable.h"
#include "database_service/DatabaseID.h"
#include "database_service/SQLOperationResult.h"

#include <QObject>
#include <QUuid>

#include <memory>
#include <optional>

// The results of the latest run of one workbench, shared by the workbench view
// model (which replaces them) and the results views (which show them). Holds
// the service's result objects themselves: rows are never copied. GUI thread.
class OperationResultsViewModel : public QObject, public Clearable {
    Q_OBJECT
public:
    // Holds `operationResult`, or a new empty result when null.
    explicit OperationResultsViewModel(std::shared_ptr<SQLOperationResult> operationResult = {},
                                       QObject *parent = nullptr);

    [[nodiscard]] const QUuid &id() const noexcept { return id_; }

    // Never null.
    [[nodiscard]] const std::shared_ptr<SQLOperationResult> &operationResult() const noexcept
    {
        return operationResult_;
    }
    // Announces every assignment; changes inside the result are announced by
    // the result itself.
    void setOperationResult(std::shared_ptr<SQLOperationResult> result);

    // The database the held result was read from; nothing for an empty holder.
    [[nodiscard]] const std::optional<DatabaseID> &databaseID() const noexcept { return databaseID_; }
    // Replaces the held result with one read from `database`.
    void publish(std::shared_ptr<SQLOperationResult> result, const DatabaseID &database);

    // True when the held result holds at least one statement result, failed
    // or not.
    [[nodiscard]] bool hasDisplayableResult() const;

    // Tells the held result to drop its contents, then holds a new empty one.
    void clear() override;

signals:
    void operationResultChanged();

private:
    QUuid id_;
    std::shared_ptr<SQLOperationResult> operationResult_;
    std::optional<DatabaseID> databaseID_;
};
