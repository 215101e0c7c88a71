#pragma once

#include "database_service/DatabaseServiceLimits.h"

#include <QVariant>

#include <cstdint>

// The application's limits for database services: the result-set memory
// budget comes from the user setting "db.resultset.memory.sizeLimit.bytes",
// read afresh on every call (any thread), so a new value applies to the next
// query without a restart.
class AppDatabaseServiceLimits : public DatabaseServiceLimits
{
public:
    static constexpr std::int64_t defaultResultSetMemorySizeLimit = 536870912;

    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override;

    // The budget for a stored setting value: absent, unreadable, not a
    // finite number, at most 1024 bytes or beyond the 64-bit range gives the
    // default; any other value is cut to whole bytes.
    [[nodiscard]] static std::int64_t limitForStoredValue(const QVariant &stored);
};
