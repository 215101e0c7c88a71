/*
 * Gathers the statement results of one run and answers questions about the run as a whole. The
 * setters replace or extend the list and signal the change. The queries cache nothing: they scan
 * the list at each call and stop at the first match. Each entry is dereferenced, so the list must
 * hold no null pointers.
 */
#include "SQLOperationResult.h"

#include "sqlparser/StatementKind.h"

#include "sqlparser/StatementKinds.h"

#include <algorithm>

namespace {
// A kind not listed counts as no data change, so a new kind that alters rows has to be added here.
bool changesDataKind(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Vacuum:
    case StatementKind::Insert:
    case StatementKind::InsertReturning:
    case StatementKind::Update:
    case StatementKind::UpdateLimited:
    case StatementKind::UpdateReturning:
    case StatementKind::UpdateReturningLimited:
    case StatementKind::Delete:
    case StatementKind::DeleteLimited:
    case StatementKind::DeleteReturning:
    case StatementKind::DeleteReturningLimited:
    case StatementKind::DropTable:
    case StatementKind::DropIndex:
        return true;
    default:
        return false;
    }
}
} // namespace

SQLOperationResult::SQLOperationResult()
    : id_(QUuid::createUuid())
{
}

void SQLOperationResult::setResults(Results results)
{
    results_ = std::move(results);
    emit resultsChanged();
}

void SQLOperationResult::appendResult(std::shared_ptr<StatementResult> result)
{
    results_.push_back(std::move(result));
    emit resultsChanged();
}

void SQLOperationResult::setQueryWasCancelled(bool cancelled)
{
    // An unchanged value sends no signal, unlike setResults and appendResult, which signal on
    // every call.
    if (queryWasCancelled_ == cancelled)
        return;
    queryWasCancelled_ = cancelled;
    emit queryWasCancelledChanged();
}

bool SQLOperationResult::changesSchema() const
{
    return std::any_of(results_.begin(), results_.end(), [](const auto &result) {
        const auto &statement = result->statement();
        // The null test must come before isSchemaChanging and kind(). ROLLBACK counts because it
        // can undo schema changes made earlier in its transaction.
        return !result->hasError() && statement
               && (isSchemaChanging(*statement) || statement->kind() == StatementKind::Rollback);
    });
}

bool SQLOperationResult::changesData() const
{
    return std::any_of(results_.begin(), results_.end(), [](const auto &result) {
        const auto &statement = result->statement();
        return !result->hasError() && statement && changesDataKind(statement->kind());
    });
}

bool SQLOperationResult::changesJournalMode() const
{
    return std::any_of(results_.begin(), results_.end(), [](const auto &result) {
        const auto &statement = result->statement();
        return statement && statement->kind() == StatementKind::Pragma
               && QString::fromStdString(statement->text()).toLower().contains(QStringLiteral("journal_mode"));
    });
}

bool SQLOperationResult::hasErrors() const
{
    // any_of over an empty list is false, so a run without results needs its own test.
    return results_.empty() || containsErrors();
}

bool SQLOperationResult::containsErrors() const
{
    return std::any_of(results_.begin(), results_.end(), [](const auto &result) { return result->hasError(); });
}

void SQLOperationResult::clear()
{
    // The entries themselves stay in results_, and no signal is sent.
    for (const auto &result : results_)
        result->clear();
}
