/*
 * Turns sizes, counts and fractions into locale text for the statistics views. Both percentage
 * styles end in percent, which rounds first, prints with the maximum number of fraction digits and
 * then trims zeros down to the minimum.
 */
#include "StatisticsFormat.h"

#include "project/ByteCountFormat.h"

#include <cmath>

QString StatisticsFormat::byteCount(qint64 bytes, const QLocale &locale)
{
    return formatFileByteCount(bytes, locale);
}

QString StatisticsFormat::grouped(qint64 value, const QLocale &locale)
{
    QLocale grouping = locale;
    // Clearing the option on a copy makes separators appear even when the caller's locale is set
    // to omit them.
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(value);
}

QString StatisticsFormat::groupedBytes(qint64 bytes, const QLocale &locale)
{
    return grouped(bytes, locale) + QStringLiteral(" bytes");
}

QString StatisticsFormat::legendPercent(double fraction, const QLocale &locale)
{
    return percent(fraction, 1, 2, locale);
}

QString StatisticsFormat::tablePercent(double fraction, const QLocale &locale)
{
    return percent(fraction, 0, 2, locale);
}

QString StatisticsFormat::percent(double fraction, int minFraction, int maxFraction, const QLocale &locale)
{
    // Infinity and NaN have no fraction digits to round or trim.
    if (!std::isfinite(fraction))
        return locale.toString(fraction) + locale.percent();
    // Rounded here, in the current (to nearest, ties to even) mode, so that
    // the text's digits are exactly the rounded value's.
    const double scale = std::pow(10.0, maxFraction);
    // One third with two digits becomes 3333.33, then 3333, then 33.33.
    const double rounded = std::nearbyint(fraction * 100.0 * scale) / scale;
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString number = plain.toString(rounded, 'f', maxFraction);
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    int fractionDigits = maxFraction;
    // 0.75 prints as "75.00": a minimum of 1 stops at "75.0", a minimum of 0 leaves "75" and the
    // decimal point, which the next step removes.
    while (fractionDigits > minFraction && number.endsWith(zero)) {
        number.chop(zero.size());
        --fractionDigits;
    }
    if (fractionDigits == 0 && number.endsWith(point))
        number.chop(point.size());
    return number + locale.percent();
}
