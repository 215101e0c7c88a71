/*
 * Builds the texts of the results area that carry a value, joining fixed English pieces from here
 * and the header. Row counts and positions are written as plain digits, while character counts
 * follow the default locale.
 */
#include "ResultsTexts.h"

#include <QLocale>

#include "MemoryByteCount.h"

namespace ResultsTexts {

QString queryResultTab(std::int64_t rowCount)
{
    return QStringLiteral("Query result (") + QString::number(rowCount) + QStringLiteral(")");
}

QString resultTab(int position)
{
    return QStringLiteral("Result: ") + QString::number(position);
}

QString queryReturned(std::int64_t rowCount)
{
    // Only exactly 1 drops the "s", so an empty result reads "Query returned: 0 rows".
    return QStringLiteral("Query returned: ") + QString::number(rowCount) + QStringLiteral(" row") +
           (rowCount == 1 ? QString() : QStringLiteral("s"));
}

QString executeChanged(std::int64_t rowsChanged)
{
    return executeSucceeded + QStringLiteral(": ") + QString::number(rowsChanged) + QStringLiteral(" row") +
           (rowsChanged == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" changed");
}

QString cellShownPart(qsizetype shown, qsizetype total)
{
    // An English default locale turns 10000 into "10,000".
    const QLocale locale;
    return QStringLiteral("Showing the first %1 of %2 characters").arg(locale.toString(shown), locale.toString(total));
}

QString memoryLimitExceeded(std::int64_t budget)
{
    return QStringLiteral("Result exceeded memory limit of ") + formatMemoryByteCount(budget) + QStringLiteral("!");
}

QString limitsHelp()
{
    // Host and page are joined with nothing between them, so the page must begin with a slash.
    return QStringLiteral("See ") + documentationHost + limitsPage + QStringLiteral(" for further information");
}

} // namespace ResultsTexts
