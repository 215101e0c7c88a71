/*
 * Collects from a live query result the parts an export reads.
 */
#include "QueryResultSnapshot.h"

#include "database_service/QueryResult.h"

QueryResultSnapshot QueryResultSnapshot::of(const QueryResult &result)
{
    QueryResultSnapshot snapshot;
    snapshot.columnNames = result.columnNames();
    // A result without rows keeps the default empty ResultRows, so rowCount can dereference the
    // pointer unchecked.
    if (auto rows = result.elements())
        snapshot.rows = std::move(rows);
    snapshot.resultSetMemorySize = result.resultSetMemorySize();
    return snapshot;
}
