#include "AppDatabaseServiceLimits.h"

#include "AppSettings.h"

#include <cmath>
#include <limits>

std::int64_t AppDatabaseServiceLimits::resultSetMemorySizeLimit() const
{
    return limitForStoredValue(AppSettings::store()->value(AppSettings::key(AppSettings::Key::resultSetMemorySizeLimitBytes)));
}

std::int64_t AppDatabaseServiceLimits::limitForStoredValue(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.isValid() ? stored.toDouble(&ok) : 0.0;
    if (!ok || std::isnan(value) || value <= 1024.0)
        return defaultResultSetMemorySizeLimit;
    // 2^63 is the first double past the range; casting it would be undefined.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::trunc(value));
}
