#pragma once

#include "ErrorStatement.h"

#include <string>

// A statement text that no kind accepts, or a statement that may not stand
// where it stands; it keeps its place in the parser's list.
class UnparsedStatement final : public ErrorStatement {
public:
    static constexpr StatementKind staticKind = StatementKind::Unparsed;

    explicit UnparsedStatement(StatementParseError error) : ErrorStatement(staticKind, std::move(error)) {}

    // "UnparsedStatement for '<raw SQL>', error: <message>".
    [[nodiscard]] std::string description() const;
};
