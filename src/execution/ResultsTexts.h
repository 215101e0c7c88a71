#pragma once

#include <QString>

#include <cstdint>

// The texts of the results area: its tabs, the operation list, the results
// view with its toolbar and panels, and the cell inspector.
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

// The results area: its tabs and the operation list.
inline const QString operationListTab = QStringLiteral("Operation list");
inline const QString statusColumn = QStringLiteral("Status");
inline const QString messageColumn = QStringLiteral("Message");
inline const QString sqlColumn = QStringLiteral("SQL");
inline const QString unknownColumn = QStringLiteral("Unknown column");
inline const QString copyMessage = QStringLiteral("Copy message");
inline const QString copySql = QStringLiteral("Copy SQL");
inline const QString executeSucceeded = QStringLiteral("Execute succeeded");
inline const QString statementCancelled = QStringLiteral("Cancelled: the run was stopped");

// The cell inspector.
inline const QString noData = QStringLiteral("No data");
inline const QString openBlobViewer = QStringLiteral("Open Blob viewer");
inline const QString copyWholeValue = QStringLiteral("Copy Whole Value");

inline const QString documentationHost = QStringLiteral("https://pelorax.app");
inline const QString limitsPage = QStringLiteral("/docs/using-pelorax/limits/");

// "Query result (n)", n in digits without grouping.
[[nodiscard]] QString queryResultTab(std::int64_t rowCount);
// "Result: n", n counted from 1 among all statements of the run.
[[nodiscard]] QString resultTab(int position);
// "Query returned: n row", with an "s" unless n is 1.
[[nodiscard]] QString queryReturned(std::int64_t rowCount);
// "Execute succeeded: n row changed", with an "s" unless n is 1.
[[nodiscard]] QString executeChanged(std::int64_t rowsChanged);
// "Showing the first <shown> of <total> characters", both grouped.
[[nodiscard]] QString cellShownPart(qsizetype shown, qsizetype total);
// "Result exceeded memory limit of <budget as a memory byte count>!"
[[nodiscard]] QString memoryLimitExceeded(std::int64_t budget);
// "See <limits page> for further information"
[[nodiscard]] QString limitsHelp();

} // namespace ResultsTexts
