#pragma once

#include "StatementKind.h"

#include <memory>
#include <span>
#include <string_view>

class ClassificationText;
class Statement;

// Decides the kind of one statement from its classification text (as the
// statement parser compacts it) by an ordered table of kind tests; the first
// test that accepts the upper-cased text wins. The table and the compiled
// patterns are built once, safely from any thread; `classify` keeps nothing
// between calls and may run on several threads at once.
class StatementClassifier {
public:
    struct Matcher {
        StatementKind kind;
        bool (*matches)(const ClassificationText &text);
        std::shared_ptr<Statement> (*create)();
        // The upper-case characters that a text without line breaks and
        // without leading white space must begin with for `matches` to
        // accept it; empty when the test may accept any text. Lets
        // `classify` skip tests that cannot accept, with the same outcome.
        std::string_view leading;
    };

    // The 36 kinds in the order they are tried.
    [[nodiscard]] static std::span<const Matcher> matchers();

    // A new statement of the first kind that accepts `text`, or a new
    // UnparsedStatement with the `error` case; its raw SQL is empty. A text
    // that begins with WITH is classified by the verb of its main statement.
    [[nodiscard]] static std::shared_ptr<Statement> classify(std::string_view text);
    // The kind of the statement that `classify` makes for `text`, without
    // making it: `Unparsed` when no test accepts the text.
    [[nodiscard]] static StatementKind kindOf(std::string_view text);
    // The same for a text already upper-cased and masked for the kind tests.
    [[nodiscard]] static StatementKind kindOf(const ClassificationText &text);
    // Whether `text` passes the CREATE TRIGGER test on its own, whatever an
    // earlier test of the table says of it.
    [[nodiscard]] static bool beginsCreateTrigger(std::string_view text);
    // Whether `text`, a ROLLBACK, rolls back to a savepoint (ROLLBACK
    // [TRANSACTION [name]] TO [SAVEPOINT] name) and so ends no transaction.
    [[nodiscard]] static bool rollsBackToSavepoint(std::string_view text);
};
