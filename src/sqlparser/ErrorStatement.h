#pragma once

#include "Statement.h"
#include "StatementParseError.h"

// A statement carrying the error that kept it from being a statement of a
// kind. Only its subclass UnparsedStatement is ever made.
class ErrorStatement : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Error;

    explicit ErrorStatement(StatementParseError error) : ErrorStatement(staticKind, std::move(error)) {}

    [[nodiscard]] const StatementParseError &error() const noexcept { return error_; }

protected:
    ErrorStatement(StatementKind kind, StatementParseError error) : Statement(kind), error_(std::move(error)) {}

private:
    StatementParseError error_;
};
