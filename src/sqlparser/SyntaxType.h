#pragma once

#include <array>
#include <optional>
#include <string_view>

// The kinds of highlighted SQL text, shared with the editor's colours. Each
// has a raw text equal to its name; declaration order is the order of
// allSyntaxTypes().
enum class SyntaxType {
    comment,
    identifier,
    keyword,
    function,
    number,
    string,
    operator_,
    unknown,
    variable,
    object,
    column,
    type,
    schema,
    blob,
    punctuation,
    pragma,
};

// Every case, in declaration order.
[[nodiscard]] const std::array<SyntaxType, 16> &allSyntaxTypes();

// The raw text of a case ("comment", "operator", ...).
[[nodiscard]] std::string_view rawValue(SyntaxType type);

// The case whose raw text is exactly `raw` (case-sensitive); nothing otherwise.
[[nodiscard]] std::optional<SyntaxType> syntaxTypeFromRawValue(std::string_view raw);
