#pragma once

#include <QString>

// The texts of the sheet that shows a table's content.
namespace TableResultTexts {

// Put before the table's name in the results view's title.
inline const QString titleSeparator = QStringLiteral(": ");
inline const QString failureTitle = QStringLiteral("The table could not be read");
inline const QString databaseClosed = QStringLiteral("The database is no longer open.");
inline const QString readStopped = QStringLiteral("Reading the table was stopped.");
inline const QString readFailed = QStringLiteral("Reading the table failed.");

} // namespace TableResultTexts
