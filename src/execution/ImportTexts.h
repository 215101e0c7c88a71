#pragma once

#include <QString>

// The texts of the SQL file import sheet.
namespace ImportTexts {

inline const QString noDatabaseTitle = QStringLiteral("An error occured");
inline const QString noDatabaseSubtitle = QStringLiteral("Unable to import SQL - Please select a database first");
inline const QString headingPrefix = QStringLiteral("Import SQL into: ");
inline const QString hint = QStringLiteral(
    "Select a file with SQL statements (choose files that have the `.sql` extension).\n\n"
    "Pelorax will execute all the SQL statements in a single transaction. Statements might affect the schema and "
    "content of your database.");
inline const QString fileToImport = QStringLiteral("File to import: ");
inline const QString importFailed = QStringLiteral("Importing the SQL file failed. The transaction was aborted.");
// Under the service's reason when it refused the script before running any of it.
inline const QString importRefused =
    QStringLiteral("Nothing in the file was executed, so the database is unchanged.");
// Under the reason the file could not be read.
inline const QString fileNotRead = QStringLiteral("The file could not be read; nothing was executed.");
inline const QString succeeded = QStringLiteral("Successfully executed the SQL statements");
inline const QString durationPrefix = QStringLiteral("Execution took: ");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString close = QStringLiteral("Close");
inline const QString openFile = QStringLiteral("Open .sql file\u2026");
inline const QString openDifferentFile = QStringLiteral("Open a different .sql file\u2026");
inline const QString execute = QStringLiteral("Execute SQL statements");
inline const QString confirmButton = QStringLiteral("Execute SQL");
inline const QString confirmTitlePrefix =
    QStringLiteral("Are you sure you want to execute all SQL statements in this file using the database at ");
inline const QString confirmTitleSuffix = QStringLiteral("?");
inline const QString fileDialogFilter = QStringLiteral("SQL files (*.sql)");

inline const QString notUtf8 = QStringLiteral("The file is not UTF-8 text.");
// "The file is too large to import: <size> (at most <limit>)."
inline const QString tooLargePrefix = QStringLiteral("The file is too large to import: ");

} // namespace ImportTexts
