#include "AppDatabaseServiceLimits.h"

#include "AppSettings.h"

#include <cmath>

std::int64_t AppDatabaseServiceLimits::resultSetMemorySizeLimit() const
{
    return limitForStoredValue(AppSettings::store()->value(AppSettings::key(AppSettings::Key::resultSetMemorySizeLimitBytes)));
}

std::int64_t AppDatabaseServiceLimits::limitForStoredValue(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.isValid() ? stored.toDouble(&ok) : 0.0;
    // 2^63 is the first double past the 64-bit range; converting it or
    // anything larger would be undefined, so such a value reads as unset.
    if (!ok || !std::isfinite(value) || value <= 1024.0 || value >= 9223372036854775808.0)
        return defaultResultSetMemorySizeLimit;
    return static_cast<std::int64_t>(std::trunc(value));
}
