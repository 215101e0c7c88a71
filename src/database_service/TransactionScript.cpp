#include "TransactionScript.h"

#include "DatabaseLogging.h"
#include "DatabaseServiceError.h"
#include "ResultObject.h"

#include "sqlparser/StatementParser.h"

#include <sqlite3.h>

#include <algorithm>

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

// Runs every statement of `sql` in turn, as sqlite3_exec does, but on a
// stretch of a NUL-terminated text, without a copy of it; throws on the first
// failure. SQLite copies a text handed over with its length on every prepare,
// so each statement is prepared from the terminated rest of the text instead,
// and only a statement that would reach past the stretch gets its length.
void execText(const SqliteConnection &connection, std::string_view sql)
{
    sqlite3 *db = connection.raw();
    const char *next = sql.data();
    const char *const end = sql.data() + sql.size();
    const auto fail = [db](int rc) {
        const int extended = sqlite3_extended_errcode(db);
        throw SqliteError(sqlite3_errmsg(db), (extended & 0xff) == (rc & 0xff) ? extended : rc, std::nullopt,
                          sqlite3_error_offset(db));
    };
    while (next < end) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        int prepared = sqlite3_prepare_v2(db, next, -1, &raw, &tail);
        if (prepared == SQLITE_OK && tail > end) {
            sqlite3_finalize(raw);
            raw = nullptr;
            prepared = sqlite3_prepare_v2(db, next, static_cast<int>(end - next), &raw, &tail);
        }
        if (prepared != SQLITE_OK)
            fail(prepared);
        if (!tail || tail <= next)
            break;
        next = tail;
        if (!raw)
            continue; // white space or a comment
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(raw);
            fail(rc);
        }
        sqlite3_finalize(raw);
    }
}

// Runs `sql` with every transaction statement in it refused.
void execGuarded(const SqliteConnection &connection, std::string_view sql, std::optional<QString> &refusal)
{
    const TransactionStatementGuard guard(connection);
    try {
        execText(connection, sql);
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
    : TransactionScript(std::make_shared<const std::string>(std::move(sql)))
{
}

TransactionScript::TransactionScript(std::shared_ptr<const std::string> sql)
    : sql_(sql ? std::move(sql) : std::make_shared<const std::string>())
{
    // One pass over the statements, keeping only what the checks need: a
    // dump sets its PRAGMAs (foreign_keys=OFF) before its BEGIN, and they
    // must run outside the transaction, where they take effect.
    struct Seen {
        std::size_t index;
        StatementKind kind;
    };
    std::size_t count = 0;
    std::optional<std::size_t> begin;     // the first statement that is no PRAGMA
    std::optional<Seen> first;            // the first transaction statement after it
    bool opensWithBegin = false;
    StatementKind last = StatementKind::Pragma;
    RawSQL::Range beginRange, lastRange;
    StatementParser parser;
    parser.scan(sql_, [&](const Statement &statement) {
        const std::size_t index = count++;
        const StatementKind kind = statement.kind();
        last = kind;
        lastRange = statement.rawSQL().range;
        if (!begin && kind != StatementKind::Pragma) {
            begin = index;
            opensWithBegin = kind == StatementKind::Begin;
            beginRange = statement.rawSQL().range;
            if (opensWithBegin)
                return;
        }
        if (begin && !first && isTransactionStatement(kind))
            first = Seen{index, kind};
    });
    if (opensWithBegin && (*begin + 1 == count || (last != StatementKind::Commit && last != StatementKind::End))) {
        refusal_ = refusalStart
                   + QStringLiteral("it opens a transaction with BEGIN but does not end with COMMIT or END");
        return;
    }
    // With its own BEGIN, the closing COMMIT or END is the one transaction
    // statement allowed after it; it is the last, so at most one comes first.
    std::optional<Seen> offending = first;
    if (opensWithBegin && first && first->index == count - 1)
        offending = std::nullopt;
    if (offending) {
        refusal_ = refusalStart
                   + QStringLiteral("its statement %1 is a %2; ").arg(offending->index + 1).arg(statementKeyword(offending->kind))
                   + allowedTransactionStatements;
        return;
    }
    ownTransaction_ = opensWithBegin;
    if (ownTransaction_) {
        // Cut by positions in the text, not by the statements' own texts: a
        // broken trigger's text belongs to no statement, and it must still
        // reach SQLite to fail the script.
        bodyStart_ = beginRange.upper;
        closingStart_ = lastRange.lower;
    }
}

std::string_view TransactionScript::slice(std::size_t from, std::size_t to) const
{
    const std::string_view text(*sql_);
    from = std::min(from, text.size());
    to = std::clamp(to, from, text.size());
    return text.substr(from, to - from);
}

std::shared_ptr<ExecuteResult> TransactionScript::run(const SqliteConnection &connection) const
{
    auto result = makeResultObject<ExecuteResult>();
    result->setRawSQLStatement(RawSQL(TextSlice(sql_, 0, sql_->size()), RawSQL::Range{0, sql_->size()}));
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
        const std::string_view whole(*sql_);
        execText(connection, ownTransaction_ ? slice(0, bodyStart_) : std::string_view("BEGIN DEFERRED TRANSACTION"));
        execGuarded(connection, ownTransaction_ ? slice(bodyStart_, closingStart_) : whole, refusedWhileRunning);
        execText(connection,
                 ownTransaction_ ? slice(closingStart_, whole.size()) : std::string_view("COMMIT TRANSACTION"));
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
