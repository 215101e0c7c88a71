/*
 * Holds the current result set with the database it came from, and signals each replacement. Null
 * results are swapped for empty ones on the way in, so readers can dereference the pointer
 * unchecked.
 */
#include "OperationResultsViewModel.h"

OperationResultsViewModel::OperationResultsViewModel(std::shared_ptr<SQLOperationResult> operationResult,
                                                     QObject *parent)
    : QObject(parent), id_(QUuid::createUuid()),
      operationResult_(operationResult ? std::move(operationResult) : std::make_shared<SQLOperationResult>())
{
}

void OperationResultsViewModel::setOperationResult(std::shared_ptr<SQLOperationResult> result)
{
    operationResult_ = result ? std::move(result) : std::make_shared<SQLOperationResult>();
    // No database is named here, so the previous one must not stay attached to the new result.
    databaseID_.reset();
    emit operationResultChanged();
}

void OperationResultsViewModel::publish(std::shared_ptr<SQLOperationResult> result, const DatabaseID &database)
{
    operationResult_ = result ? std::move(result) : std::make_shared<SQLOperationResult>();
    databaseID_ = database;
    // Sent last, so that listeners find the result and its database already matching.
    emit operationResultChanged();
}

bool OperationResultsViewModel::hasDisplayableResult() const
{
    const bool empty = operationResult_->results().empty();
    return (!operationResult_->hasErrors() && !empty) || operationResult_->containsErrors();
}

void OperationResultsViewModel::clear()
{
    // The old object is emptied first because others may share it; replacing the pointer alone
    // would leave their contents in place.
    operationResult_->clear();
    setOperationResult(std::make_shared<SQLOperationResult>());
}
