#include "ResultsTexts.h"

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
    return QStringLiteral("Query returned: ") + QString::number(rowCount) + QStringLiteral(" row") +
           (rowCount == 1 ? QString() : QStringLiteral("s"));
}

QString memoryLimitExceeded(std::int64_t budget)
{
    return QStringLiteral("Result exceeded memory limit of ") + formatMemoryByteCount(budget) + QStringLiteral("!");
}

QString limitsHelp()
{
    return QStringLiteral("See ") + documentationHost + limitsPage + QStringLiteral(" for further information");
}

} // namespace ResultsTexts
