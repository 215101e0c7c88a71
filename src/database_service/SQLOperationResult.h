#pragma once

#include "Clearable.h"
#include "QueryMetadata.h"
#include "ResultError.h"
#include "StatementResult.h"

#include <QObject>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

// The outcome of one run: its statement results in run order, the run's own
// error, its duration and whether it was cancelled. Built on the service's
// worker and handed over complete to the thread that asked; from then on read
// and changed on that thread only.
class SQLOperationResult : public QObject, public Clearable {
    Q_OBJECT
public:
    using Results = std::vector<std::shared_ptr<StatementResult>>;

    // Empty, with a new id.
    SQLOperationResult();

    [[nodiscard]] const QUuid &id() const noexcept { return id_; }
    [[nodiscard]] const Results &results() const noexcept { return results_; }
    [[nodiscard]] const std::optional<ResultError> &error() const noexcept { return error_; }
    [[nodiscard]] const QueryMetadata &metadata() const noexcept { return metadata_; }
    [[nodiscard]] bool queryWasCancelled() const noexcept { return queryWasCancelled_; }

    void setResults(Results results);
    void appendResult(std::shared_ptr<StatementResult> result);
    void setError(std::optional<ResultError> error) { error_ = std::move(error); }
    void setMetadata(QueryMetadata metadata) noexcept { metadata_ = metadata; }
    void setQueryWasCancelled(bool cancelled);

    // Some statement without error changes the schema or is a ROLLBACK.
    [[nodiscard]] bool changesSchema() const;
    // Some statement without error is a VACUUM, any INSERT, UPDATE or DELETE
    // form, a DROP TABLE or a DROP INDEX.
    [[nodiscard]] bool changesData() const;
    // Some statement (with or without error) is a PRAGMA whose text mentions
    // journal_mode.
    [[nodiscard]] bool changesJournalMode() const;
    // Some result has an error, or there is no result at all.
    [[nodiscard]] bool hasErrors() const;
    // Some result has an error.
    [[nodiscard]] bool containsErrors() const;

    // Drops the contents of every statement result.
    void clear() override;

signals:
    void resultsChanged();
    void queryWasCancelledChanged();

private:
    QUuid id_;
    Results results_;
    std::optional<ResultError> error_;
    QueryMetadata metadata_;
    bool queryWasCancelled_ = false;
};
