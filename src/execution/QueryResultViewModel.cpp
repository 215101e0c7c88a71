/*
 * Holds a query result and a reload flag, raised on each assignment and lowered by the table that
 * shows it.
 */
#include "QueryResultViewModel.h"

QueryResultViewModel::QueryResultViewModel(QObject *parent)
    : QObject(parent), id_(QUuid::createUuid()), queryResult_(std::make_shared<QueryResult>())
{
}

void QueryResultViewModel::setQueryResult(std::shared_ptr<QueryResult> result)
{
    queryResult_ = result ? std::move(result) : std::make_shared<QueryResult>();
    // Raised before the signal, because the table ignores a signal that finds the flag down.
    actuallyNeedsReload_ = true;
    emit queryResultChanged();
}

bool QueryResultViewModel::hasDisplayableResult() const
{
    return queryResult_->hasError() || queryResult_->rowCount() > 0;
}

void QueryResultViewModel::clear()
{
    setQueryResult(std::make_shared<QueryResult>());
}
