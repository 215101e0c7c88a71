/*
 * Answers two questions about the SQLite library in use, each from a function-local static filled
 * at the first call.
 */
#include "SQLiteInformation.h"

#include "DatabaseLogging.h"
#include "SqliteConnection.h"

#include <sqlite3.h>

namespace {

QStringList readCompileOptions()
{
    QStringList options;
    try {
        // Declared before the statement, so that the statement is finalized first.
        const SqliteConnection connection = SqliteConnection::openInMemory();
        SqliteStatement statement = connection.prepare("PRAGMA compile_options;");
        while (statement && statement.step() == SQLITE_ROW) {
            const std::string_view text = statement.columnText(0);
            // Copies the bytes, since the view ends with the next step.
            options.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
    } catch (const SqliteError &error) {
        qCWarning(lcDatabase).noquote() << "Unable to read the compile options:" << error.summary();
    }
    return options;
}

} // namespace

const QStringList &SQLiteInformation::compileOptions()
{
    // A failed read is kept too: the list is not read again in this process.
    static const QStringList options = readCompileOptions();
    return options;
}

const std::optional<QString> &SQLiteInformation::version()
{
    static const std::optional<QString> text = QString::fromUtf8(sqlite3_libversion());
    return text;
}
