#include "TransactionScript.h"

#include "DatabaseLogging.h"
#include "DatabaseServiceError.h"
#include "ResultObject.h"

#include "sqlparser/StatementParser.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Where the first token at or after `from` starts: white space and comments
// skipped.
std::size_t skipBlank(std::string_view text, std::size_t from)
{
    while (from < text.size()) {
        if (isBlank(text[from])) {
            ++from;
        } else if (text.substr(from, 2) == "--") {
            const std::size_t lineEnd = text.find('\n', from);
            from = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        } else if (text.substr(from, 2) == "/*") {
            const std::size_t close = text.find("*/", from + 2);
            from = close == std::string_view::npos ? text.size() : close + 2;
        } else {
            break;
        }
    }
    return from;
}

// The line, counted from 1, that the byte at `offset` stands on.
std::size_t lineOf(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

// The name a PRAGMA statement sets or reads, in lower case, without its
// schema ("main.journal_mode" gives "journal_mode").
std::string pragmaName(std::string_view statement)
{
    std::size_t at = skipBlank(statement, 0) + std::string_view("PRAGMA").size();
    std::string name;
    for (int part = 0; part < 2; ++part) {
        at = skipBlank(statement, at);
        name.clear();
        if (at < statement.size() && (statement[at] == '"' || statement[at] == '`' || statement[at] == '[')) {
            const char close = statement[at] == '[' ? ']' : statement[at];
            const std::size_t end = statement.find(close, at + 1);
            if (end == std::string_view::npos)
                return {};
            name = std::string(statement.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            while (at < statement.size()
                   && (std::isalnum(static_cast<unsigned char>(statement[at])) || statement[at] == '_'))
                name += statement[at++];
        }
        at = skipBlank(statement, at);
        if (at >= statement.size() || statement[at] != '.')
            break;
        ++at;
    }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The failing statement as an error names it: its text from its first token
// (at most a few hundred bytes of it, cut at a character's start) and the
// line it starts on within the whole script, as the sqlite3 shell says it.
class FailingStatement {
public:
    // `start` and `end` point into `script` when the statement belongs to
    // it; for the wrapper's own statements `script` is empty.
    FailingStatement(std::string_view script, const char *start, const char *end)
    {
        const bool inScript = !script.empty() && start >= script.data() && start <= script.data() + script.size();
        const std::string_view rest(start, static_cast<std::size_t>(std::max<std::ptrdiff_t>(end - start, 0)));
        skipped_ = skipBlank(rest, 0);
        std::string_view text = rest.substr(skipped_);
        if (text.size() > maximumShown) {
            std::size_t cut = maximumShown;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut;
            text_ = std::string(text.substr(0, cut)) + "\u2026";
        } else {
            while (!text.empty() && isBlank(text.back()))
                text.remove_suffix(1);
            text_ = std::string(text);
        }
        if (inScript)
            line_ = lineOf(script, static_cast<std::size_t>(start - script.data()) + skipped_);
    }

    [[nodiscard]] SqliteError error(const std::string &message, int code, int offset) const
    {
        const std::string where = line_ ? "near line " + std::to_string(*line_) + ": " : std::string();
        const int shifted = offset >= static_cast<int>(skipped_) ? offset - static_cast<int>(skipped_) : -1;
        return SqliteError(where + message, code, text_, shifted);
    }

private:
    static constexpr std::size_t maximumShown = 300;
    std::size_t skipped_ = 0;
    std::string text_;
    std::optional<std::size_t> line_;
};

// Runs every statement of `sql` in turn, as sqlite3_exec does, but on a
// stretch of a NUL-terminated text, without a copy of it; throws on the first
// failure, naming the statement and its line in `script`. SQLite copies a
// text handed over with its length on every prepare (and refuses one longer
// than its statement limit), so each statement is prepared from the
// terminated rest of the text instead, and only a statement that would reach
// past the stretch gets its length. The stretch's own end is what ends the
// run: a prepare that stops short of it (at a NUL byte) fails the script
// rather than leaving the rest unrun.
void execText(const SqliteConnection &connection, std::string_view sql, std::string_view script = {})
{
    sqlite3 *db = connection.raw();
    const char *next = sql.data();
    const char *const end = sql.data() + sql.size();
    const auto fail = [db, script](int rc, const char *start, const char *stop) {
        const int extended = sqlite3_extended_errcode(db);
        const FailingStatement statement(script, start, stop);
        throw statement.error(sqlite3_errmsg(db), (extended & 0xff) == (rc & 0xff) ? extended : rc,
                              sqlite3_error_offset(db));
    };
    const auto lineEnd = [end](const char *from) {
        const char *newline = std::find(from, end, '\n');
        return newline;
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
            fail(prepared, next, tail && tail > next ? std::min(tail, end) : lineEnd(next));
        if (!tail || tail <= next) {
            sqlite3_finalize(raw);
            throw FailingStatement(script, next, lineEnd(next))
                .error("the SQL text ends before the script does (a NUL byte?)", SQLITE_ERROR, -1);
        }
        const char *start = next;
        next = tail;
        if (!raw)
            continue; // white space or a comment
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        sqlite3_finalize(raw);
        if (rc != SQLITE_DONE)
            fail(rc, start, tail);
    }
}

// Runs `sql` with every transaction statement in it refused.
void execGuarded(const SqliteConnection &connection, std::string_view sql, std::string_view script,
                 std::optional<QString> &refusal)
{
    const TransactionStatementGuard guard(connection);
    try {
        execText(connection, sql, script);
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
    if (const std::size_t nul = sql_->find('\0'); nul != std::string::npos) {
        refusal_ = QStringLiteral("The script cannot run: it holds a NUL byte on line %1, where SQLite would end "
                                  "its text and leave the rest unrun")
                       .arg(lineOf(*sql_, nul));
        return;
    }
    // One pass over the statements, keeping only what the checks need: a
    // dump sets its PRAGMAs (foreign_keys=OFF) before its BEGIN.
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
        const RawSQL::Range range = statement.rawSQL().range;
        last = kind;
        lastRange = range;
        if (!begin && kind == StatementKind::Pragma) {
            leadingEnd_ = range.upper;
            const std::string name = pragmaName(slice(range.lower, range.upper));
            if (name == "foreign_keys")
                moved_.push_back({range.lower, range.upper, Placement::beforeTransaction});
            else if (name == "journal_mode")
                moved_.push_back({range.lower, range.upper, Placement::afterCommit});
            return;
        }
        if (!begin) {
            begin = index;
            opensWithBegin = kind == StatementKind::Begin;
            beginRange = range;
            if (opensWithBegin)
                return;
        }
        if (!first && isTransactionStatement(kind))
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
        runMoved(connection, Placement::beforeTransaction);
        if (ownTransaction_) {
            execText(connection, slice(leadingEnd_, bodyStart_), whole);
            runLeadingInside(connection, refusedWhileRunning);
            execGuarded(connection, slice(bodyStart_, closingStart_), whole, refusedWhileRunning);
            execText(connection, slice(closingStart_, whole.size()), whole);
        } else {
            execText(connection, "BEGIN DEFERRED TRANSACTION");
            runLeadingInside(connection, refusedWhileRunning);
            execGuarded(connection, slice(leadingEnd_, whole.size()), whole, refusedWhileRunning);
            execText(connection, "COMMIT TRANSACTION");
        }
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
    // The script's work is committed; a journal mode that cannot be set now
    // (another connection holds the file) leaves the file as it was before.
    try {
        runMoved(connection, Placement::afterCommit);
    } catch (const SqliteError &error) {
        qCWarning(lcDatabase).noquote() << "Setting the journal mode of an imported script failed:"
                                        << error.summary();
    }
    result->setRowsChanged(sqlite3_total_changes64(connection.raw()) - totalBefore);
    return result;
}

void TransactionScript::runMoved(const SqliteConnection &connection, Placement placement) const
{
    for (const MovedPragma &pragma : moved_) {
        if (pragma.placement == placement)
            execText(connection, slice(pragma.lower, pragma.upper), *sql_);
    }
}

void TransactionScript::runLeadingInside(const SqliteConnection &connection, std::optional<QString> &refusal) const
{
    std::size_t from = 0;
    for (const MovedPragma &pragma : moved_) {
        execGuarded(connection, slice(from, pragma.lower), *sql_, refusal);
        from = pragma.upper;
    }
    execGuarded(connection, slice(from, leadingEnd_), *sql_, refusal);
}
