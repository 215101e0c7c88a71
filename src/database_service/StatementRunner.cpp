/*
 * Runs SQL text on one SQLite connection and turns it into result objects. execute splits the text
 * and passes each statement to run, which calls runFirst and then looks for text SQLite left
 * unread. runFirst prepares the statement and either reads its rows through readRows or steps it
 * to its end and counts changes. query takes the same row path for text that has no parsed
 * statement. Both row paths may attach a query plan, obtained by explainPlan or planOf. A stop
 * request is looked at between statements and when a step fails while rows are read.
 */
#include "StatementRunner.h"

#include "ErrorResult.h"
#include "ExecuteResult.h"
#include "ResultObject.h"

#include "sqlparser/StatementKinds.h"
#include "sqlparser/StatementParser.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// One value of the current row with what measuring it found, so that
// copying it asks SQLite nothing twice.
struct Cell {
    sqlite3_value *value = nullptr;
    int type = SQLITE_NULL;
    std::int64_t bytes = 0; // what the value counts against the memory budget
};

// Reads the type and the size of `value` without copying it.
Cell measure(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    switch (type) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // A number counts as 8 bytes and NULL as 0, so the row (7, 'abc', NULL) measures 8 + 3 + 0
        // = 11.
        return {value, type, 8};
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        // For text this is the length in UTF-8, the encoding appendField reads it in, so the size
        // fits the copied bytes.
        return {value, type, sqlite3_value_bytes(value)};
    default:
        return {value, type, 0};
    }
}

// Appends the measured value to the row under way.
void appendField(const Cell &cell, ResultRows::Builder &rows)
{
    const auto size = static_cast<std::size_t>(cell.bytes);
    switch (cell.type) {
    case SQLITE_INTEGER:
        rows.addInteger(sqlite3_value_int64(cell.value));
        break;
    case SQLITE_FLOAT:
        rows.addReal(sqlite3_value_double(cell.value));
        break;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell.value));
        // A null pointer becomes an empty text, so the row still gets one field for this column.
        rows.addText(std::string_view(text ? text : "", text ? size : 0));
        break;
    }
    case SQLITE_BLOB: {
        const void *data = sqlite3_value_blob(cell.value);
        // SQLite answers a null pointer for a BLOB of zero length; it is added as an empty blob
        // and not as NULL.
        rows.addBlob(data, data ? size : 0);
        break;
    }
    default:
        rows.addNull();
        break;
    }
}

// Where the next statement in `text` begins at or after `from`: blanks,
// semicolons and comments are no statement. npos when nothing else follows.
std::size_t nextStatementStart(std::string_view text, std::size_t from)
{
    // In "SELECT 1; -- x\nSELECT 2" from byte 9, the blank leads to 10, the comment's line end to
    // 15, and 15 is returned.
    std::size_t at = from;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++at;
        } else if (text.substr(at, 2) == "--") {
            const std::size_t end = text.find('\n', at);
            at = end == std::string_view::npos ? text.size() : end + 1;
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            return at;
        }
    }
    return std::string_view::npos;
}

// The part of `raw` from byte `offset` of its text on, placed in the split
// text as `raw` is.
RawSQL tailOf(const RawSQL &raw, std::size_t offset)
{
    // `offset` must not pass the end of the text, as the length is unsigned. With a range from 100
    // to 130 and offset 12, the tail's range is 112 to 130.
    const std::string_view text = raw.text.view();
    const std::size_t length = text.size() - offset;
    const RawSQL::Range range{raw.range.lower + offset, raw.range.lower + offset + length};
    // A slice of shared storage is placed by its position in that storage, so the distance from
    // the storage's start to this text is added. Without storage the tail gets a string of its
    // own.
    if (const auto &storage = raw.text.storage()) {
        const auto start = static_cast<std::size_t>(text.data() - storage->data()) + offset;
        return RawSQL(TextSlice(storage, start, length), range);
    }
    return RawSQL(TextSlice(std::string(text.substr(offset))), range);
}

bool isPlanStatement(const Statement &statement)
{
    return statement.kind() == StatementKind::Explain || statement.kind() == StatementKind::ExplainQueryPlan;
}
} // namespace

// The connection is kept by reference and must outlive the runner. `memoryBudget` is called
// unchecked by readRows and must hold a function, while `cancelled` may be empty.
StatementRunner::StatementRunner(const SqliteConnection &connection, std::function<std::int64_t()> memoryBudget,
                                 std::stop_token stop, std::int64_t rowLimitOverride,
                                 std::function<bool()> cancelled)
    : connection_(connection)
    , memoryBudget_(std::move(memoryBudget))
    , stop_(std::move(stop))
    , rowLimit_(rowLimitOverride)
    , cancelled_(std::move(cancelled))
{
}

void StatementRunner::execute(const std::string &sql, ExecuteMode mode, SQLOperationResult &operation) const
{
    StatementParser parser;
    const StatementList statements = parser.parse(sql);
    SQLOperationResult::Results results;
    bool cancelled = false;
    for (const auto &statement : statements) {
        if (stopRequested()) {
            cancelled = true;
            break;
        }
        bool failed = false;
        for (auto &result : run(statement)) {
            // The error for leftover text counts as well, so it also ends a run that stops on the
            // first error.
            failed = failed || result->hasError();
            results.push_back(std::move(result));
        }
        // Asked again so that a stop arriving during the last statement still marks the operation
        // cancelled. The results gathered so far are kept.
        if (stopRequested()) {
            cancelled = true;
            break;
        }
        if (failed && mode == ExecuteMode::stopOnFirstError)
            break;
    }
    operation.setResults(std::move(results));
    operation.setQueryWasCancelled(cancelled);
}

StatementRunner::Results StatementRunner::run(const std::shared_ptr<const Statement> &statement) const
{
    std::size_t tail = 0;
    // runFirst fills `tail`, so it has to run before the rest of the text is searched.
    Results results{runFirst(statement, tail)};
    const std::string_view text = statement->rawSQL().text.view();
    const std::size_t rest = tail < text.size() ? nextStatementStart(text, tail) : std::string_view::npos;
    if (rest == std::string_view::npos)
        return results;
    // SQLite ended the statement before the parser did: what follows was
    // not run, and is reported rather than dropped.
    const RawSQL leftover = tailOf(statement->rawSQL(), rest);
    const QString leftoverText = QString::fromStdString(leftover.sql());
    auto result = makeResultObject<ErrorResult>(DatabaseServiceError::invalidStatement(
        QStringLiteral("this text follows the end of the statement before it and was not run: ") + leftoverText));
    result->setRawSQLStatement(leftover);
    results.push_back(std::move(result));
    return results;
}

std::shared_ptr<StatementResult> StatementRunner::runFirst(const std::shared_ptr<const Statement> &statement,
                                                           std::size_t &tail) const
{
    const auto started = Clock::now();
    const std::string text = statement->text();
    // Each return below goes through here, so failed results also carry their statement and time.
    // The time includes preparing, reading rows and fetching the plan.
    const auto finish = [&](std::shared_ptr<StatementResult> result) {
        result->setStatement(statement);
        result->setRawSQLStatement(statement->rawSQL());
        result->setElapsed(Clock::now() - started);
        return result;
    };

    SqliteStatement prepared;
    // Starts at the end of the text, so run finds nothing left over unless prepare moves it.
    tail = text.size();
    try {
        prepared = connection_.prepare(text, &tail);
    } catch (const SqliteError &error) {
        std::shared_ptr<StatementResult> result;
        // Nothing was prepared, so there is no column count to ask and the statement's kind alone
        // picks the result type.
        if (returnsRows(*statement))
            result = makeResultObject<QueryResult>();
        else
            result = makeResultObject<ExecuteResult>();
        result->setError(error);
        return finish(std::move(result));
    }
    if (prepared.isNull() || isBlank(text))
        return finish(makeResultObject<ErrorResult>(DatabaseServiceError::emptyStatement()));

    // The column count catches statements whose kind does not tell, such as an INSERT with a
    // RETURNING clause.
    if (returnsRows(*statement) || prepared.columnCount() > 0) {
        auto result = makeResultObject<QueryResult>();
        readRows(prepared, text, *result);
        // A result cut by the row limit or the memory budget is neither failed nor cancelled, so
        // it still gets its plan.
        if (!result->hasError() && !result->wasCancelled()) {
            if (statement->kind() == StatementKind::ExplainQueryPlan) {
                // Its own rows are the plan.
                result->setExplain(planOf(*result));
            } else if (!isPlanStatement(*statement) && statement->kind() != StatementKind::Pragma) {
                result->setExplain(explainPlan(text));
            }
        }
        return finish(std::move(result));
    }

    auto result = makeResultObject<ExecuteResult>();
    const sqlite3_int64 totalBefore = sqlite3_total_changes64(connection_.raw());
    int rc = SQLITE_ROW;
    while ((rc = prepared.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        result->setError(connection_.lastError(rc, text));
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE,
    // so a statement that changed nothing reports 0 rather than that count.
    const bool changedRows = sqlite3_total_changes64(connection_.raw()) != totalBefore;
    // The total also counts rows changed by triggers, so it only decides whether anything changed.
    // If an UPDATE of 5 rows is followed by BEGIN, the total stays the same and BEGIN reports 0,
    // not 5.
    result->setRowsChanged(changedRows ? connection_.changes() : 0);
    return finish(std::move(result));
}

std::shared_ptr<QueryResult> StatementRunner::query(const std::string &sql) const
{
    const auto started = Clock::now();
    auto result = makeResultObject<QueryResult>();
    result->setRawSQLStatement(RawSQL(sql));
    try {
        SqliteStatement prepared = connection_.prepare(sql);
        if (prepared.isNull())
            result->setError(DatabaseServiceError::emptyStatement());
        else
            readRows(prepared, sql, *result);
    } catch (const SqliteError &error) {
        result->setError(error);
    }
    // The kind of `sql` is not checked here: where SQLite cannot explain it, explainPlan answers
    // no plan and the rows stand.
    if (!result->hasError() && !result->wasCancelled())
        result->setExplain(explainPlan(sql));
    result->setElapsed(Clock::now() - started);
    return result;
}

void StatementRunner::readRows(SqliteStatement &statement, const std::string &sql, QueryResult &result) const
{
    const int columns = statement.columnCount();
    QStringList names;
    names.reserve(columns);
    for (int column = 0; column < columns; ++column)
        names.push_back(QString::fromStdString(statement.columnName(column)));
    // Set before the first step, so a result that is empty or fails midway still has its columns.
    result.setColumnNames(std::move(names));

    ResultRows::Builder rows(columns);
    // Asked once, so the limit stays the same for the whole read.
    const std::int64_t budget = memoryBudget_();
    std::int64_t bytes = 0;
    std::int64_t count = 0;
    bool sizeExceeded = false;
    std::optional<std::int64_t> memoryExceeded;
    // One value handle per cell: the value accessors skip the per-call
    // bookkeeping of the column accessors. The connection is used by this
    // thread only, so the unprotected values are safe while the row is
    // current.
    std::vector<Cell> cells(static_cast<std::size_t>(columns));
    for (;;) {
        int rc = statement.step();
        if (rc == SQLITE_ROW) {
            // The row is measured before any of it is copied: a row larger
            // than what is left of the budget ends the result uncopied.
            std::int64_t rowBytes = 0;
            for (int column = 0; column < columns; ++column) {
                Cell &cell = cells[static_cast<std::size_t>(column)];
                cell = measure(sqlite3_column_value(statement.raw(), column));
                rowBytes += cell.bytes;
            }
            // With a budget of 100 and 90 bytes used, a row of 11 is left out; a row of 10 is
            // copied, and the check below then ends the read. Subtracting avoids the overflow that
            // adding to `bytes` could bring.
            if (rowBytes > budget - bytes) {
                memoryExceeded = budget;
                break;
            }
            for (const Cell &cell : cells)
                appendField(cell, rows);
            bytes += rowBytes;
            rows.endRow();
            ++count;
            if (bytes >= budget)
                memoryExceeded = budget;
            // Checked before the memory flag ends the loop, so one result can report both limits.
            if (count >= rowLimit_) {
                // Cut only when a further row exists: exactly the limit is whole.
                rc = statement.step();
                sizeExceeded = rc == SQLITE_ROW;
                if (rc != SQLITE_ROW && rc != SQLITE_DONE && !stopRequested())
                    result.setError(connection_.lastError(rc, sql));
                break;
            }
            if (memoryExceeded)
                break;
            continue;
        }
        if (rc != SQLITE_DONE) {
            // An interrupt counts as a cancellation only when a stop was requested; otherwise it
            // is an error like the others.
            if (rc == SQLITE_INTERRUPT && stopRequested())
                result.setWasCancelled(true);
            else
                result.setError(connection_.lastError(rc, sql));
        }
        break;
    }
    // Reached from each way out of the loop, so rows read before an error, a stop or a limit are
    // kept. `bytes` covers copied rows only.
    result.setResultSetMemorySize(bytes);
    result.setElements(rows.finish());
    result.setResultSizeExceeded(sizeExceeded);
    result.setResultMemorySizeExceeded(memoryExceeded);
}

std::optional<Explain> StatementRunner::explainPlan(const std::string &sql) const
{
    try {
        // The prefix makes SQLite describe the statement without running it, so explaining an
        // INSERT with RETURNING inserts nothing again.
        SqliteStatement plan = connection_.prepare("EXPLAIN QUERY PLAN " + sql);
        if (plan.isNull())
            return std::nullopt;
        return planOf(plan);
    } catch (const SqliteError &) {
        return std::nullopt;
    }
}

std::optional<Explain> StatementRunner::planOf(const QueryResult &result)
{
    // SQLite's plan rows are id, parent, an unused column and the detail text, hence fields 0, 1
    // and 3.
    if (result.columnNames().size() < 4)
        return std::nullopt;
    std::vector<Explain::PlanRow> rows;
    for (const QueryResultRow row : *result.elements()) {
        rows.push_back({static_cast<int>(row.field(0).integerValue()), static_cast<int>(row.field(1).integerValue()),
                        row.field(3).value()});
    }
    return Explain(rows);
}

std::optional<Explain> StatementRunner::planOf(SqliteStatement &statement)
{
    if (statement.columnCount() < 4)
        return std::nullopt;
    std::vector<Explain::PlanRow> rows;
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW) {
        // Only a view, so the text is copied into a QString before the next step moves to another
        // row.
        const std::string_view detail = statement.columnText(3);
        rows.push_back({static_cast<int>(statement.columnInt64(0)), static_cast<int>(statement.columnInt64(1)),
                        QString::fromUtf8(detail.data(), static_cast<qsizetype>(detail.size()))});
    }
    // A plan that broke off is dropped whole rather than shown in part.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return Explain(rows);
}
