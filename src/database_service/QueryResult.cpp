/*
 * Holds elements_ non-null by putting one shared empty snapshot wherever rows are missing, so size
 * checks need no null test.
 */
#include "QueryResult.h"

namespace {
const std::shared_ptr<const QueryResult::Rows> &noRows()
{
    static const auto empty = std::make_shared<const QueryResult::Rows>();
    return empty;
}
} // namespace

QueryResult::QueryResult()
    : elements_(noRows())
{
}

void QueryResult::setElements(std::shared_ptr<const Rows> rows)
{
    // The signal goes out even for an identical snapshot, unlike the two setters below.
    elements_ = rows ? std::move(rows) : noRows();
    emit elementsChanged();
}

void QueryResult::setResultSizeExceeded(bool exceeded)
{
    if (resultSizeExceeded_ == exceeded)
        return;
    resultSizeExceeded_ = exceeded;
    emit resultSizeExceededChanged();
}

void QueryResult::setResultMemorySizeExceeded(std::optional<std::int64_t> budget)
{
    if (resultMemorySizeExceeded_ == budget)
        return;
    resultMemorySizeExceeded_ = budget;
    emit resultMemorySizeExceededChanged();
}

void QueryResult::clear()
{
    // Column names and limit flags stay as they were.
    if (elements_->empty())
        return;
    setElements(noRows());
}
