#pragma once

#include <QLocale>
#include <QString>

#include <chrono>

enum class DurationUnit { nanoseconds, microseconds, milliseconds, seconds, minutes, hours };

// A measured duration in the unit it was measured in.
struct Duration
{
    double value = 0;
    DurationUnit unit = DurationUnit::seconds;
};

// The duration as text with exactly two fraction digits and the unit spelled
// out: more than a minute in minutes, from a second in seconds, from a
// millisecond in milliseconds, from a microsecond in microseconds, anything
// shorter in its own unit. The number follows `locale`; unit names are
// English.
[[nodiscard]] QString formatDuration(const Duration &duration, const QLocale &locale = QLocale());
[[nodiscard]] QString formatDuration(std::chrono::nanoseconds duration, const QLocale &locale = QLocale());
