#pragma once

#include "database_service/ResultRows.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

class QueryResult;

// What an export reads of a query result, taken on the thread that owns the
// result: its column names and its immutable rows. A worker writes from the
// snapshot, so a new run that clears or replaces the result never races it.
struct QueryResultSnapshot
{
    QStringList columnNames;
    std::shared_ptr<const ResultRows> rows = std::make_shared<const ResultRows>();
    std::int64_t resultSetMemorySize = 0;

    // GUI thread (the result's thread).
    [[nodiscard]] static QueryResultSnapshot of(const QueryResult &result);

    [[nodiscard]] std::size_t rowCount() const noexcept { return rows->size(); }
};
