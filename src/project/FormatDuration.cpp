/*
 * Converts a duration to microseconds, picks a display unit by size, and converts back into that
 * unit. For example, 1500 milliseconds become 1.5e6 microseconds, which selects seconds and gives
 * 1.50.
 */
#include "FormatDuration.h"

namespace {

double microsecondsPer(DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::nanoseconds:
        return 1e-3;
    case DurationUnit::microseconds:
        return 1;
    case DurationUnit::milliseconds:
        return 1e3;
    case DurationUnit::seconds:
        return 1e6;
    case DurationUnit::minutes:
        return 60e6;
    case DurationUnit::hours:
        return 3600e6;
    }
    return 1;
}

// Two fraction digits always take the plural form in English.
QString unitName(DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::nanoseconds:
        return QStringLiteral("nanoseconds");
    case DurationUnit::microseconds:
        return QStringLiteral("microseconds");
    case DurationUnit::milliseconds:
        return QStringLiteral("milliseconds");
    case DurationUnit::seconds:
        return QStringLiteral("seconds");
    case DurationUnit::minutes:
        return QStringLiteral("minutes");
    case DurationUnit::hours:
        return QStringLiteral("hours");
    }
    return {};
}

// The tests run from large to small, and the first match wins. Just the minute limit is exclusive:
// 60 seconds stay "60.00 seconds", while 90 become "1.50 minutes". Hours are not chosen by size,
// so two hours show as 120.00 minutes. Zero and negative values match no test and keep their own
// unit.
DurationUnit displayUnit(double microseconds, DurationUnit own)
{
    if (microseconds > 60e6)
        return DurationUnit::minutes;
    if (microseconds >= 1e6)
        return DurationUnit::seconds;
    if (microseconds >= 1e3)
        return DurationUnit::milliseconds;
    if (microseconds >= 1)
        return DurationUnit::microseconds;
    return own;
}

} // namespace

QString formatDuration(const Duration &duration, const QLocale &locale)
{
    const double microseconds = duration.value * microsecondsPer(duration.unit);
    const DurationUnit unit = displayUnit(microseconds, duration.unit);
    const double value = microseconds / microsecondsPer(unit);
    return locale.toString(value, 'f', 2) + QLatin1Char(' ') + unitName(unit);
}

QString formatDuration(std::chrono::nanoseconds duration, const QLocale &locale)
{
    // Nanoseconds are passed as the own unit, so 250 ns, being 0.25 microseconds, fall through to
    // "250.00 nanoseconds".
    return formatDuration(Duration{double(duration.count()), DurationUnit::nanoseconds}, locale);
}
