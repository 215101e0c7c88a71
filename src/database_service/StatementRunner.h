#pragma once

#include "ExecuteMode.h"
#include "QueryResult.h"
#include "SqliteConnection.h"
#include "SQLOperationResult.h"

#include "sqlparser/Statement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// Runs statements on one connection and builds their results. Lives for one
// job on the service's worker thread; the results it makes still belong to
// that thread until the caller hands them over.
class StatementRunner {
public:
    // Reading a query stops after this many rows.
    static constexpr std::int64_t rowLimit = 100000;

    // `memoryBudget` is asked at the start of every query, so a changed
    // setting applies to the next one. `cancelled`, when given, is asked
    // beside `stop` whether the run has been given up (its future cancelled).
    StatementRunner(const SqliteConnection &connection, std::function<std::int64_t()> memoryBudget,
                    std::stop_token stop, std::int64_t rowLimitOverride = rowLimit,
                    std::function<bool()> cancelled = {});

    // Splits `sql` and runs every statement in order, into `operation`.
    void execute(const std::string &sql, ExecuteMode mode, SQLOperationResult &operation) const;

    using Results = std::vector<std::shared_ptr<StatementResult>>;

    // Runs one statement: a query when its kind returns rows or SQLite
    // reports result columns for it, otherwise to its end. Answers its
    // result and, when SQLite finds the statement ending before the text
    // does (text other than blanks, semicolons and comments follows), a
    // failed result for that text, which is not run.
    [[nodiscard]] Results run(const std::shared_ptr<const Statement> &statement) const;

    // Reads the rows of the composed query `sql` into a result; a prepare
    // failure becomes the result's error.
    [[nodiscard]] std::shared_ptr<QueryResult> query(const std::string &sql) const;

    [[nodiscard]] bool stopRequested() const { return stop_.stop_requested() || (cancelled_ && cancelled_()); }

private:
    // Runs the first statement SQLite reads from the text of `statement`;
    // `tail` receives the byte offset where SQLite stopped reading.
    [[nodiscard]] std::shared_ptr<StatementResult> runFirst(const std::shared_ptr<const Statement> &statement,
                                                            std::size_t &tail) const;
    // Reads every row of `statement` within the limits into `result`.
    void readRows(SqliteStatement &statement, const std::string &sql, QueryResult &result) const;
    [[nodiscard]] std::optional<Explain> explainPlan(const std::string &sql) const;
    [[nodiscard]] static std::optional<Explain> planOf(SqliteStatement &statement);
    [[nodiscard]] static std::optional<Explain> planOf(const QueryResult &result);

    const SqliteConnection &connection_;
    std::function<std::int64_t()> memoryBudget_;
    std::stop_token stop_;
    std::int64_t rowLimit_;
    std::function<bool()> cancelled_;
};
