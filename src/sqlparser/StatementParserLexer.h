#pragma once

#include "StatementParser.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The scanner of one text: one pass over its bytes, building the
// classification text of each segment and handing every non-empty segment to
// the callback in text order. Quotes, brackets, comment openers and
// semicolons are recognised by code point, as SQLite's tokenizer recognises
// them, so segments end exactly where SQLite ends its statements. Lives for
// one parse; reads `sql` and never keeps it.
class StatementParser::Lexer {
public:
    enum class State {
        commentSingleLine,
        commentMultiline,
        valid,
        stop,
        inStringLiteral,
        inKeywordDoubleQuote,
        inKeywordBracket,
        inKeywordGraveAccent,
    };

    using Callback = std::function<bool(const CurrentStatement &)>;

    // Without `keepSemicolons` semis() stays empty, so that memory does not
    // grow with the number of statements.
    Lexer(std::string_view sql, Callback callback, bool keepSemicolons = true);

    // Scans the whole text once; a lexer in state `stop` does nothing more.
    void scan();

    [[nodiscard]] State state() const noexcept { return state_; }
    // The end of every semicolon that ended a segment, empty segments included.
    [[nodiscard]] const std::vector<std::size_t> &semis() const noexcept { return semis_; }

private:
    std::string_view sql_;
    Callback callback_;
    State state_ = State::valid;
    std::vector<std::size_t> semis_;
    bool keepSemicolons_ = true;
    // The end of the last semicolon that ended a segment.
    std::size_t lastSemicolonEnd_ = 0;
    // The segment handed to the callback; its text buffer is reused.
    CurrentStatement current_;
};
