#pragma once

#include <QString>

#include <cstdint>

// The texts of the results view, its toolbar and its panels.
namespace ResultsTexts {

inline const QString explainTab = QStringLiteral("Explain");
inline const QString errorsTab = QStringLiteral("Errors");
inline const QString copyQuery = QStringLiteral("Copy query");
inline const QString exportResults = QStringLiteral("Export Results\u2026");
inline const QString rowLimitExceeded = QStringLiteral("Result exceeded row number limit!");
inline const QString noExplain = QStringLiteral("Explain data is not available");
inline const QString noErrors = QStringLiteral("Doing great! There are no errors");
inline const QString tableEmpty = QStringLiteral("The table is empty");
inline const QString close = QStringLiteral("Close");
inline const QString copyColumnValue = QStringLiteral("Copy column value");
inline const QString copyRowAsCsv = QStringLiteral("Copy row as CSV");

inline const QString documentationHost = QStringLiteral("https://pelorax.app");
inline const QString limitsPage = QStringLiteral("/docs/using-pelorax/limits/");

// "Query result (n)", n in digits without grouping.
[[nodiscard]] QString queryResultTab(std::int64_t rowCount);
// "Result exceeded memory limit of <budget as a memory byte count>!"
[[nodiscard]] QString memoryLimitExceeded(std::int64_t budget);
// "See <limits page> for further information"
[[nodiscard]] QString limitsHelp();

} // namespace ResultsTexts
