#pragma once

#include "ErrorToken.h"

#include <exception>
#include <string>
#include <variant>
#include <vector>

// Why a statement text could not be taken as a statement. A value type that
// may also be thrown; the statement parser never throws it but keeps it in an
// UnparsedStatement in the statement's place.
class StatementParseError : public std::exception {
public:
    struct InvalidInput {
        ErrorToken offendingToken;
        std::vector<std::string> errorNodes;
    };
    struct ParseError {
        // Any error; its readable text is what() of a std::exception.
        std::exception_ptr error;
    };
    struct ErrorNodes {
        std::string msg;
    };
    struct Error {};
    using Case = std::variant<InvalidInput, ParseError, ErrorNodes, Error>;

    [[nodiscard]] static StatementParseError invalidInput(ErrorToken offendingToken, std::vector<std::string> errorNodes);
    [[nodiscard]] static StatementParseError parseError(std::exception_ptr error);
    [[nodiscard]] static StatementParseError errorNodes(std::string msg);
    [[nodiscard]] static StatementParseError error();

    explicit StatementParseError(Case value);

    [[nodiscard]] const Case &value() const noexcept { return value_; }
    template <class C>
    [[nodiscard]] bool is() const noexcept { return std::holds_alternative<C>(value_); }

    // The readable text of the error.
    [[nodiscard]] const std::string &message() const noexcept { return message_; }
    [[nodiscard]] const char *what() const noexcept override { return message_.c_str(); }

private:
    Case value_;
    std::string message_;
};
