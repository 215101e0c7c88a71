/*
 * Builds the error values and their readable text. Each factory wraps its arguments in one case of
 * the variant, and the constructor formats the message at once by visiting that case with
 * `MessageOf`. Later calls of `message()` and `what()` only hand out the stored string, so they
 * format nothing.
 */
#include "StatementParseError.h"

namespace {

// Nodes printed as a list of double-quoted strings; a quote or backslash
// inside a node is escaped with a backslash.
std::string printedNodes(const std::vector<std::string> &nodes)
{
    // The nodes a and b"c print as ["a", "b\"c"], and an empty list prints as [].
    std::string out = "[";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += '"';
        for (char c : nodes[i]) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    out += ']';
    return out;
}

std::string describe(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered before the try.
    if (!error)
        return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// std::visit needs an overload for each case, so a case added to the variant does not compile
// until it has one here.
struct MessageOf {
    std::string operator()(const StatementParseError::InvalidInput &c) const
    {
        std::string out = "invalid token encountered: " + c.offendingToken.description();
        if (!c.errorNodes.empty())
            out += ", errors: " + printedNodes(c.errorNodes);
        return out;
    }
    std::string operator()(const StatementParseError::ParseError &c) const { return "parse error: " + describe(c.error); }
    std::string operator()(const StatementParseError::ErrorNodes &c) const { return "Invalid SQL: '" + c.msg + "'"; }
    std::string operator()(const StatementParseError::Error &) const { return "parse error"; }
};

} // namespace

// `message_` is made from `value_`, so `value_` must stay declared first in the class: members are
// initialised in declaration order, whatever the order written here.
StatementParseError::StatementParseError(Case value)
    : value_(std::move(value))
    , message_(std::visit(MessageOf{}, value_))
{
}

StatementParseError StatementParseError::invalidInput(ErrorToken offendingToken, std::vector<std::string> errorNodes)
{
    return StatementParseError(InvalidInput{std::move(offendingToken), std::move(errorNodes)});
}

StatementParseError StatementParseError::parseError(std::exception_ptr error)
{
    return StatementParseError(ParseError{std::move(error)});
}

StatementParseError StatementParseError::errorNodes(std::string msg)
{
    return StatementParseError(ErrorNodes{std::move(msg)});
}

StatementParseError StatementParseError::error()
{
    return StatementParseError(Error{});
}
