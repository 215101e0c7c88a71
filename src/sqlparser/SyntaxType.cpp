/*
 * Converts syntax kinds to their raw texts and back through two parallel tables, allCases and
 * rawValues, matched by index.
 */
#include "SyntaxType.h"

#include <cstddef>

namespace {

constexpr std::array<SyntaxType, 16> allCases{
    SyntaxType::comment, SyntaxType::identifier, SyntaxType::keyword,  SyntaxType::function,
    SyntaxType::number,  SyntaxType::string,     SyntaxType::operator_, SyntaxType::unknown,
    SyntaxType::variable, SyntaxType::object,    SyntaxType::column,   SyntaxType::type,
    SyntaxType::schema,  SyntaxType::blob,       SyntaxType::punctuation, SyntaxType::pragma,
};

// Entry i must be the text of the enumerator with value i and of allCases[i]: rawValue indexes by
// enum value, while the reverse lookup pairs the two tables. For example, operator_ has value 6
// and reads "operator".
constexpr std::array<std::string_view, 16> rawValues{
    "comment", "identifier", "keyword", "function", "number", "string",  "operator",    "unknown",
    "variable", "object",    "column",  "type",     "schema", "blob",    "punctuation", "pragma",
};

} // namespace

const std::array<SyntaxType, 16> &allSyntaxTypes()
{
    return allCases;
}

std::string_view rawValue(SyntaxType type)
{
    return rawValues[static_cast<std::size_t>(type)];
}

std::optional<SyntaxType> syntaxTypeFromRawValue(std::string_view raw)
{
    for (std::size_t index = 0; index < rawValues.size(); ++index) {
        if (rawValues[index] == raw) {
            return allCases[index];
        }
    }
    return std::nullopt;
}
