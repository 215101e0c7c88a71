/*
 * Scales a byte count by 1000 or 1024 until it fits a unit, then formats it with that unit's
 * decimals and drops trailing zeros. Both public functions share these steps and differ in the
 * base alone.
 */
#include "ByteCountFormat.h"

#include <array>
#include <cmath>

namespace {

QString formatByteCount(qint64 bytes, double base, const QLocale &locale)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < base)
        return locale.toString(bytes) + QStringLiteral(" bytes");

    struct Unit
    {
        const char *name;
        int decimals;
    };
    static constexpr std::array<Unit, 6> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};
    double value = double(bytes) / base;
    std::size_t index = 0;
    while (index + 1 < units.size()) {
        // Rounding decides the unit: 999,999 bytes is "1 MB", not "1,000 KB".
        const double scale = std::pow(10.0, units[index].decimals);
        // For 999,999 bytes 999.999 rounds to 1000, which is not below the base, so the value
        // moves on to 0.999999 MB and prints as 1.
        if (std::round(value * scale) / scale < base)
            break;
        value /= base;
        ++index;
    }
    QString number = locale.toString(value, 'f', units[index].decimals);
    // Whole kilobytes are skipped, or "500" would shrink to "5". With decimals, "2.00" becomes
    // "2." and then "2".
    if (units[index].decimals > 0) {
        const QString point = locale.decimalPoint();
        while (number.endsWith(locale.zeroDigit()))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(point.size());
    }
    return number + QLatin1Char(' ') + QLatin1String(units[index].name);
}

} // namespace

QString formatFileByteCount(qint64 bytes, const QLocale &locale)
{
    return formatByteCount(bytes, 1000.0, locale);
}

QString formatMemoryByteCount(qint64 bytes, const QLocale &locale)
{
    return formatByteCount(bytes, 1024.0, locale);
}
