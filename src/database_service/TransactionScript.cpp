#include "TransactionScript.h"

#include "ResultObject.h"
#include "DatabaseLogging.h"
#include "DatabaseServiceError.h"

#include "StatementParser.h"

#include <sqlite3.h>

namespace {
bool isTransactionStatement(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Begin:
    case StatementKind::Commit:
    case StatementKind::End:
    case StatementKind::Rollback:
    case StatementKind::Savepoint:
    case StatementKind::Release:
        return true;
    default:
        return false;
    }
}

QString statementKeyword(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Begin:
        return QStringLiteral("BEGIN");
    case StatementKind::Commit:
        return QStringLiteral("COMMIT");
    case StatementKind::End:
        return QStringLiteral("END");
    case StatementKind::Rollback:
        return QStringLiteral("ROLLBACK");
    case StatementKind::Savepoint:
        return QStringLiteral("SAVEPOINT");
    case StatementKind::Release:
        return QStringLiteral("RELEASE");
    default:
        return {};
    }
}

// Rolls back the transaction this script opened. Stop requests must not cut
// the rollback short, so the connection's progress handler is taken off.
void rollBack(const SqliteConnection &connection)
{
    sqlite3_progress_handler(connection.raw(), 0, nullptr, nullptr);
    for (int attempt = 0; attempt < 3 && !connection.autocommit(); ++attempt) {
        try {
            connection.exec("ROLLBACK TRANSACTION");
        } catch (const SqliteError &error) {
            qCCritical(lcDatabase) << "Rolling back a script failed:" << error.what();
        }
    }
}
} // namespace

TransactionScript::TransactionScript(std::string sql)
    : sql_(std::move(sql))
{
    StatementParser parser;
    const StatementList statements = parser.parse(sql_);
    const std::size_t count = statements.size();
    // A dump sets its PRAGMAs (foreign_keys=OFF) before its BEGIN: they must
    // run outside the transaction, where they take effect.
    std::size_t begin = 0;
    while (begin < count && statements[begin]->kind() == StatementKind::Pragma)
        ++begin;
    const bool opensWithBegin = begin < count && statements[begin]->kind() == StatementKind::Begin;
    if (opensWithBegin) {
        const StatementKind last = statements.back()->kind();
        if (begin + 1 == count || (last != StatementKind::Commit && last != StatementKind::End)) {
            refusal_ = QStringLiteral("The script cannot run as one transaction: it opens a transaction with BEGIN "
                                      "but does not end with COMMIT or END");
            return;
        }
    }
    for (std::size_t index = 0; index < count; ++index) {
        const StatementKind kind = statements[index]->kind();
        if (!isTransactionStatement(kind))
            continue;
        if (opensWithBegin && (index == begin || index == count - 1))
            continue;
        refusal_ = QStringLiteral("The script cannot run as one transaction: its statement %1 is a %2; only one "
                                  "BEGIN at its start and one COMMIT or END at its end are allowed")
                       .arg(index + 1)
                       .arg(statementKeyword(kind));
        return;
    }
    ownTransaction_ = opensWithBegin;
}

std::shared_ptr<ExecuteResult> TransactionScript::run(const SqliteConnection &connection) const
{
    auto result = makeResultObject<ExecuteResult>();
    result->setRawSQLStatement(RawSQL(sql_));
    if (refusal_) {
        result->setError(DatabaseServiceError::invalidStatement(*refusal_));
        return result;
    }
    if (!connection.autocommit()) {
        // Never fold the user's open transaction into the script, nor roll it back.
        result->setError(DatabaseServiceError::invalidStatement(
            QStringLiteral("The script cannot run while a transaction is open; commit or roll it back first")));
        return result;
    }
    const sqlite3_int64 totalBefore = sqlite3_total_changes64(connection.raw());
    try {
        if (!ownTransaction_)
            connection.exec("BEGIN DEFERRED TRANSACTION");
        connection.exec(sql_);
        if (!ownTransaction_)
            connection.exec("COMMIT TRANSACTION");
        if (!connection.autocommit()) {
            rollBack(connection);
            result->setError(DatabaseServiceError::unexpectedResult(
                QStringLiteral("The script left its transaction open; it was rolled back")));
            return result;
        }
    } catch (const SqliteError &error) {
        rollBack(connection);
        result->setError(error);
        return result;
    }
    result->setRowsChanged(sqlite3_total_changes64(connection.raw()) - totalBefore);
    return result;
}
