/*
 * Builds the texts that depend on a number; the singular is for exactly 1, and formatFileByteCount
 * words the size.
 */
#include "ExportTexts.h"

#include "project/ByteCountFormat.h"

namespace ExportTexts {

QString exportTitle(std::int64_t rowCount)
{
    return rowCount == 1 ? QStringLiteral("Export 1 Row") : QStringLiteral("Export %1 Rows").arg(rowCount);
}

QString resultSetSize(std::int64_t bytes)
{
    return QStringLiteral("Result set size: %1").arg(formatFileByteCount(bytes));
}

} // namespace ExportTexts
