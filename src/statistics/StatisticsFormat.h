#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The number formats of the statistics views, all in the given locale (the
// current default one unless told otherwise, so they follow a change of it).
// Pure; any thread.
class StatisticsFormat
{
public:
    // A file size in decimal units, as a file manager writes it.
    [[nodiscard]] static QString byteCount(qint64 bytes, const QLocale &locale = QLocale());
    // An integer with the locale's grouping separators ("65,536").
    [[nodiscard]] static QString grouped(qint64 value, const QLocale &locale = QLocale());
    // The grouped number followed by " bytes" ("1,234,567 bytes").
    [[nodiscard]] static QString groupedBytes(qint64 bytes, const QLocale &locale = QLocale());
    // A fraction as a percentage with 1 to 2 fraction digits ("75.0%",
    // "33.33%"): the shares of the chart's legend.
    [[nodiscard]] static QString legendPercent(double fraction, const QLocale &locale = QLocale());
    // A fraction as a percentage with 0 to 2 fraction digits ("50%",
    // "12.34%"): the shares of the table size view.
    [[nodiscard]] static QString tablePercent(double fraction, const QLocale &locale = QLocale());
    // A fraction as a percentage with at least one integer digit and between
    // `minFraction` and `maxFraction` fraction digits, rounded to the nearest
    // with ties to even.
    [[nodiscard]] static QString percent(double fraction, int minFraction, int maxFraction,
                                         const QLocale &locale = QLocale());
};
