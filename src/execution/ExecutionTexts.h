#pragma once

#include <QString>

// The texts a workbench run shows on the warning bar and in its alerts.
namespace ExecutionTexts {

inline const QString schemaAlertTitle = QStringLiteral("Changes to the schema detected");
inline const QString schemaAlertMessage =
    QStringLiteral("You are about to remove or change an entity from the database schema. Are you sure?");
inline const QString deletionAlertTitle = QStringLiteral("Data deletion detected");
inline const QString deletionAlertMessage =
    QStringLiteral("You are about to delete data from the database. Are you sure?");
inline const QString runButton = QStringLiteral("Run");
inline const QString abortButton = QStringLiteral("Abort");

inline const QString executionAborted = QStringLiteral("SQL execution aborted");
inline const QString executionCancelled = QStringLiteral("Query execution was cancelled!");
inline const QString executionErrorPrefix = QStringLiteral("Error executing SQL: ");
inline const QString finalisingErrorPrefix = QStringLiteral("Error finalising transaction: ");
inline const QString noStatement = QStringLiteral("The SQL text holds no statement to execute.");

// How many query results the results area shows.
inline constexpr int shownQueryResults = 10;

// "There were more than 10 query results. Only showing the first 10."
[[nodiscard]] inline QString tooManyQueryResults()
{
    return QStringLiteral("There were more than ") + QString::number(shownQueryResults) +
           QStringLiteral(" query results.") + QStringLiteral(" Only showing the first ") +
           QString::number(shownQueryResults) + QStringLiteral(".");
}

} // namespace ExecutionTexts
