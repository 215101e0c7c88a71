#include "TransactionScript.h"

#include "DatabaseLogging.h"
#include "DatabaseServiceError.h"
#include "ResultObject.h"

#include "sqlparser/StatementParser.h"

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

const QString refusalStart = QStringLiteral("The script cannot run as one transaction: ");
const QString allowedTransactionStatements =
    QStringLiteral("only one BEGIN at its start and one COMMIT or END at its end are allowed");

// While it lives, every transaction or savepoint statement prepared on the
// connection is denied, and the first one denied is remembered for the error.
class TransactionStatementGuard {
public:
    explicit TransactionStatementGuard(const SqliteConnection &connection)
        : db_(connection.raw())
    {
        sqlite3_set_authorizer(db_, &TransactionStatementGuard::authorize, this);
    }
    ~TransactionStatementGuard() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    TransactionStatementGuard(const TransactionStatementGuard &) = delete;
    TransactionStatementGuard &operator=(const TransactionStatementGuard &) = delete;

    // Why the script was refused; absent when nothing was denied.
    [[nodiscard]] const std::optional<QString> &refusal() const noexcept { return refusal_; }

private:
    static int authorize(void *context, int action, const char *operation, const char *, const char *,
                         const char *) noexcept
    {
        if (action != SQLITE_TRANSACTION && action != SQLITE_SAVEPOINT)
            return SQLITE_OK;
        auto *guard = static_cast<TransactionStatementGuard *>(context);
        if (!guard->refusal_) {
            const QString word = QString::fromUtf8(operation ? operation : "");
            QString keyword = word;
            if (action == SQLITE_SAVEPOINT)
                keyword = word == QLatin1String("BEGIN") ? QStringLiteral("SAVEPOINT")
                          : word == QLatin1String("ROLLBACK") ? QStringLiteral("ROLLBACK TO")
                                                              : word;
            guard->refusal_ = refusalStart + QStringLiteral("it contains a %1 statement; ").arg(keyword)
                              + allowedTransactionStatements;
        }
        return SQLITE_DENY;
    }

    sqlite3 *db_;
    std::optional<QString> refusal_;
};

// Runs `sql` with every transaction statement in it refused.
void execGuarded(const SqliteConnection &connection, const std::string &sql, std::optional<QString> &refusal)
{
    const TransactionStatementGuard guard(connection);
    try {
        connection.exec(sql);
    } catch (const SqliteError &) {
        refusal = guard.refusal();
        throw;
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
            refusal_ = refusalStart
                       + QStringLiteral("it opens a transaction with BEGIN but does not end with COMMIT or END");
            return;
        }
    }
    for (std::size_t index = 0; index < count; ++index) {
        const StatementKind kind = statements[index]->kind();
        if (!isTransactionStatement(kind))
            continue;
        if (opensWithBegin && (index == begin || index == count - 1))
            continue;
        refusal_ = refusalStart
                   + QStringLiteral("its statement %1 is a %2; ").arg(index + 1).arg(statementKeyword(kind))
                   + allowedTransactionStatements;
        return;
    }
    ownTransaction_ = opensWithBegin;
    if (ownTransaction_) {
        // Cut by positions in the text, not by the statements' own texts: a
        // broken trigger's text belongs to no statement, and it must still
        // reach SQLite to fail the script.
        const std::size_t bodyStart = statements[begin]->rawSQL().range.upper;
        const std::size_t closingStart = statements.back()->rawSQL().range.lower;
        opening_ = sql_.substr(0, bodyStart);
        body_ = sql_.substr(bodyStart, closingStart - bodyStart);
        closing_ = sql_.substr(closingStart);
    }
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
    std::optional<QString> refusedWhileRunning;
    try {
        // Only the wrapper's or the script's own BEGIN and COMMIT may run
        // unguarded: anything between them must not end the transaction.
        connection.exec(ownTransaction_ ? opening_ : std::string("BEGIN DEFERRED TRANSACTION"));
        execGuarded(connection, ownTransaction_ ? body_ : sql_, refusedWhileRunning);
        connection.exec(ownTransaction_ ? closing_ : std::string("COMMIT TRANSACTION"));
        if (!connection.autocommit()) {
            rollBack(connection);
            result->setError(DatabaseServiceError::unexpectedResult(
                QStringLiteral("The script left its transaction open; it was rolled back")));
            return result;
        }
    } catch (const SqliteError &error) {
        rollBack(connection);
        if (refusedWhileRunning)
            result->setError(DatabaseServiceError::invalidStatement(*refusedWhileRunning));
        else
            result->setError(error);
        return result;
    }
    result->setRowsChanged(sqlite3_total_changes64(connection.raw()) - totalBefore);
    return result;
}
