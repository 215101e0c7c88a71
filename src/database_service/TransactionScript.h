#pragma once

#include "ExecuteResult.h"
#include "SqliteConnection.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One SQL script run as a single transaction on the service's worker.
//
// A script without transaction statements is wrapped in a deferred
// transaction of its own. A script whose only transaction statements are a
// BEGIN first (after nothing but PRAGMAs) and a COMMIT or END last, as
// `sqlite3 .dump` writes them, runs as that transaction. Any other
// transaction statement would commit or end part of the work behind the
// wrapper's back, so such a script is refused before anything runs. A
// transaction statement that slips past that check (one the statement parser
// could not classify) is refused by SQLite's authorizer when it is prepared,
// so it fails the script instead of ending the transaction. A script holding
// a NUL byte is refused too: SQLite ends a statement's text there, so what
// follows could never run.
//
// The PRAGMAs before the first other statement run where they take effect
// and can still be undone: `foreign_keys` (a no-op inside a transaction)
// before the transaction, `journal_mode` (WAL cannot be entered inside one,
// and no mode change is rolled back) only after the commit, all others
// (user_version, application_id, ...) inside the transaction. Whatever fails,
// nothing of the script stays applied. A failure names the statement and the
// line it starts on ("near line N"), as the sqlite3 shell does.
//
// The text is shared, never copied, and the check keeps no list of the
// script's statements, so that a large dump costs its own size and little
// more.
class TransactionScript {
public:
    explicit TransactionScript(std::string sql);
    explicit TransactionScript(std::shared_ptr<const std::string> sql);

    // Why the script cannot run as one transaction; absent when it can.
    [[nodiscard]] const std::optional<QString> &refusal() const noexcept { return refusal_; }

    // Runs the script and answers its one result: no error when everything
    // was committed, otherwise the error, with every change rolled back.
    [[nodiscard]] std::shared_ptr<ExecuteResult> run(const SqliteConnection &connection) const;

private:
    // Where a leading PRAGMA runs.
    enum class Placement { beforeTransaction, afterCommit };
    struct MovedPragma {
        std::size_t lower;
        std::size_t upper;
        Placement placement;
    };

    [[nodiscard]] std::string_view slice(std::size_t from, std::size_t to) const;
    void runMoved(const SqliteConnection &connection, Placement placement) const;
    // The leading PRAGMAs that stay in the transaction, with the text
    // between them, guarded.
    void runLeadingInside(const SqliteConnection &connection, std::optional<QString> &refusal) const;

    std::shared_ptr<const std::string> sql_;
    // The leading PRAGMAs end here; those that run outside the transaction,
    // in text order.
    std::size_t leadingEnd_ = 0;
    std::vector<MovedPragma> moved_;
    bool ownTransaction_ = false;
    // With its own transaction: where the statement after its BEGIN starts
    // and where its closing COMMIT or END starts; the script is cut there
    // into the opening, the body and the closing.
    std::size_t bodyStart_ = 0;
    std::size_t closingStart_ = 0;
    std::optional<QString> refusal_;
};
