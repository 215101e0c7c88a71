#pragma once

#include <QString>

#include <chrono>
#include <optional>

// The texts of the status bar under a workbench's editor.
namespace StatusBarTexts {

inline const QString alertMode = QStringLiteral("Alert mode");
inline const QString quietMode = QStringLiteral("Quiet mode");
inline const QString alertModeHelp =
    QStringLiteral("Query execution needs to be confirmed, if the query contains destructive statements");
inline const QString quietModeHelp =
    QStringLiteral("The SQL query will be executed without requiring user confirmation");
inline const QString stopOnFirstError = QStringLiteral("Stop on first error");
inline const QString ignoreErrors = QStringLiteral("Ignore errors");
inline const QString autocommitOn = QStringLiteral("Autocommit: On");
inline const QString autocommitOff = QStringLiteral("Autocommit: Off");

// "Took: " and the duration as formatDuration writes it.
[[nodiscard]] QString took(std::chrono::nanoseconds duration);
// "Lines: n", then " Line: l Col: c" while the caret's line is known (a
// missing column is written as -1).
[[nodiscard]] QString position(int lines, std::optional<int> line, std::optional<int> column);

} // namespace StatusBarTexts
