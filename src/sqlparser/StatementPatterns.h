#pragma once

#include <cstddef>
#include <optional>

class ClassificationText;

// The classifier's nine patterns. Each is compiled once, on first use, safely
// from any thread, and only read afterwards; every thread matches through
// matchers of its own. "^" matches after line breaks only in the insert and
// select patterns, "$" only at the very end of the text.
//
// A text without line breaks takes an exact hand-written path: there "." is
// any character and "^" only the start, so each pattern comes down to a few
// literal searches. `Engine::regex` always runs the compiled pattern, so that
// the two paths can be compared.
class StatementPatterns {
public:
    enum class Engine { fastest, regex };

    // Prefix match of ANALYZE([;\s]?$|\s+.*).
    [[nodiscard]] static bool analyze(const ClassificationText &text, Engine engine = Engine::fastest);
    // Prefix matches of CREATE (TEMP |TEMPORARY )?TABLE / TRIGGER / VIEW + space.
    [[nodiscard]] static bool createTable(const ClassificationText &text, Engine engine = Engine::fastest);
    [[nodiscard]] static bool createTrigger(const ClassificationText &text, Engine engine = Engine::fastest);
    [[nodiscard]] static bool createView(const ClassificationText &text, Engine engine = Engine::fastest);
    // Prefix match of (WITH .* DELETE FROM |DELETE FROM ).
    [[nodiscard]] static bool deletePrefix(const ClassificationText &text, Engine engine = Engine::fastest);
    // Search for (WITH .* DELETE FROM |DELETE FROM ).* LIMIT .
    [[nodiscard]] static bool limitedDelete(const ClassificationText &text, Engine engine = Engine::fastest);
    // Search, line anchors on, for ^(WITH .+)?(INSERT |REPLACE ).
    [[nodiscard]] static bool insert(const ClassificationText &text, Engine engine = Engine::fastest);
    // Search, line anchors on, for ^(WITH .+)?(INSERT |REPLACE ).*( RETURNING ).
    [[nodiscard]] static bool insertReturning(const ClassificationText &text, Engine engine = Engine::fastest);
    // All matches, line anchors on, of ^\s*((SELECT )|WITH .*(SELECT )).+ from
    // left to right: the end of the last match's first group (a UTF-16
    // offset), or nothing without a match.
    [[nodiscard]] static std::optional<std::size_t> selectGroupEnd(const ClassificationText &text,
                                                                   Engine engine = Engine::fastest);
};
