/*
 * Turns a byte count into short text by dividing by 1024 until the value fits its unit, then
 * formatting and trimming it.
 */
#include "MemoryByteCount.h"

#include <array>
#include <cmath>

QString formatMemoryByteCount(std::int64_t bytes, const QLocale &locale)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (std::llabs(bytes) < 1024)
        return locale.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" bytes");
    static constexpr std::array<const char *, 5> units{"KB", "MB", "GB", "TB", "PB"};
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    // 1572864 bytes start as 1536.0 KB and one step makes 1.5 MB. PB is the last unit, so larger
    // values simply grow there.
    while (std::fabs(value) >= 1024.0 && unit + 1 < units.size()) {
        value /= 1024.0;
        ++unit;
    }
    const int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
    QString number = locale.toString(value, 'f', decimals);
    // Without this check the whole number 100 would be trimmed to 1.
    if (decimals > 0) {
        const QString point = locale.decimalPoint();
        while (number.endsWith(locale.zeroDigit()))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(point.size());
    }
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}
