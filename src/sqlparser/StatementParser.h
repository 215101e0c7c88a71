#pragma once

#include "Statement.h"
#include "StatementTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Cuts a SQL text into its statements and classifies each one. A hand-written
// scanner finds the semicolons outside comments, string literals and quoted
// names, comparing code points as SQLite does; CREATE TRIGGER statements are
// kept whole across the semicolons of their bodies.
//
// One parser serves one text on one thread; make a new parser for every text.
// Every returned statement's raw SQL is the slice of the parsed text it came
// from (positions are UTF-8 byte offsets), except an assembled trigger, whose
// text is its segments joined, and the marker of a broken trigger, whose raw
// SQL is empty.
class StatementParser {
public:
    // One non-empty segment found by the scanner.
    struct CurrentStatement {
        // The classification text: every run of white space and comments
        // outside literals and quoted names one space, trimmed; never empty.
        std::string stmt;
        // `stmt` as the kind tests read it (see ClassificationText): ASCII
        // upper-cased, every byte inside a literal or quoted name masked.
        // Empty when `stmt` holds a character outside ASCII outside literals
        // and quoted names, which needs the full Unicode mapping: then the
        // kind tests read `stmt` itself. Valid during the callback only.
        std::string_view classification;
        // [start, end) in the parsed text: from just after the previous
        // ending semicolon to just after this segment's own one (or the end).
        std::size_t start = 0;
        std::size_t end = 0;
    };

    struct Normal {};
    // A BEGIN was seen and no END, COMMIT or ROLLBACK yet (a ROLLBACK TO a
    // savepoint ends no transaction).
    struct InTransaction {};
    // A CREATE TRIGGER has begun and its END has not come yet. The trigger is
    // held here, not in `statements`; after its END the parser goes back to
    // the transaction state when the trigger began inside one.
    struct InCreateTrigger {
        std::shared_ptr<CreateTriggerStatement> trigger;
        bool insideTransaction = false;
    };
    using ParseState = std::variant<Normal, InTransaction, InCreateTrigger>;

    class Lexer;
    // Where the statements of one `parse` call are allocated.
    class Slabs;

    StatementParser() = default;

    // Splits and classifies `sql` and returns every statement found so far,
    // in text order. A second call appends to the first call's statements
    // and goes on in the state it left. A trigger without END at the end of
    // the text comes back as an UnparsedStatement over its text.
    // Declared as able to fail (StatementParseError); no input makes it fail.
    StatementList parse(std::string sql);

    using Visitor = std::function<void(const Statement &)>;
    // Splits and classifies `sql` as parse does, but hands each statement to
    // `visit` as soon as it is complete, in text order, and keeps none of
    // them, so that memory stays bounded whatever the text's length. The text
    // is shared, not copied. Meant for a new parser.
    void scan(std::shared_ptr<const std::string> sql, const Visitor &visit);

    // Classifies one segment and applies the parse state; answers true.
    bool handleStatement(const CurrentStatement &segment);

    [[nodiscard]] const StatementList &statements() const noexcept { return statements_; }
    [[nodiscard]] const std::string &originalSQL() const noexcept;
    [[nodiscard]] const ParseState &state() const noexcept { return state_; }

private:
    void append(std::shared_ptr<Statement> statement);
    void applyState(std::shared_ptr<Statement> statement, bool insideTransaction, std::string_view stmt);
    void extendTrigger(const RawSQL &segment);
    void finishTrigger();
    void flushPendingTrigger();
    [[nodiscard]] RawSQL sliceOf(const CurrentStatement &segment) const;

    StatementList statements_;
    std::shared_ptr<const std::string> originalSQL_;
    ParseState state_;
    // The assembled text of the pending trigger, joined once at its END.
    std::string triggerText_;
    // Set only while `parse` or `scan` runs.
    Slabs *slabs_ = nullptr;
    // Set only while `scan` runs.
    const Visitor *visitor_ = nullptr;
};
