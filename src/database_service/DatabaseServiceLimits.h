#pragma once

#include <cstdint>

// Limits a database service applies to query results. The service asks at
// the start of every query, so a changed setting applies to the next one.
// Implementations must be safe to call from the service's worker thread.
class DatabaseServiceLimits {
public:
    virtual ~DatabaseServiceLimits() = default;
    // The byte budget of one query result.
    [[nodiscard]] virtual std::int64_t resultSetMemorySizeLimit() const = 0;
};
