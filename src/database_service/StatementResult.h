#pragma once

#include "Clearable.h"
#include "ResultError.h"

#include "sqlparser/RawSQL.h"
#include "sqlparser/Statement.h"

#include <QObject>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>

// The outcome of one statement of a run. Built on the service's worker and
// handed over, complete, to the thread that asked; from then on read and
// cleared on that thread only.
class StatementResult : public QObject, public Clearable {
    Q_OBJECT
public:
    ~StatementResult() override = default;

    // Fixed for the object's life.
    [[nodiscard]] const QUuid &id() const noexcept { return id_; }
    [[nodiscard]] QString uuidString() const { return id_.toString(QUuid::WithoutBraces).toUpper(); }
    // The classified statement; null for a statement the service composed.
    [[nodiscard]] const std::shared_ptr<const Statement> &statement() const noexcept { return statement_; }
    [[nodiscard]] const std::optional<RawSQL> &rawSQLStatement() const noexcept { return rawSQL_; }
    [[nodiscard]] const std::optional<ResultError> &error() const noexcept { return error_; }
    [[nodiscard]] virtual bool hasError() const noexcept { return error_.has_value(); }
    [[nodiscard]] std::chrono::nanoseconds elapsed() const noexcept { return elapsed_; }

    void setStatement(std::shared_ptr<const Statement> statement) { statement_ = std::move(statement); }
    void setRawSQLStatement(std::optional<RawSQL> rawSQL) { rawSQL_ = std::move(rawSQL); }
    void setError(std::optional<ResultError> error) { error_ = std::move(error); }
    void setElapsed(std::chrono::nanoseconds elapsed) noexcept { elapsed_ = elapsed; }

    void clear() override {}

protected:
    StatementResult() : id_(QUuid::createUuid()) {}

private:
    QUuid id_;
    std::shared_ptr<const Statement> statement_;
    std::optional<RawSQL> rawSQL_;
    std::optional<ResultError> error_;
    std::chrono::nanoseconds elapsed_{0};
};
