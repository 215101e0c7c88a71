/*
 * Pins the names of the syntax types in both directions: each type gives its raw string and is
 * found again from it, while strings that merely resemble a name give no type.
 */
#include "sqlparser/SyntaxType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SyntaxTypeTest, CasesAreDeclaredInOrderWithTheirNamesAsRawValues)
{
    const std::vector<std::string> expected{"comment", "identifier", "keyword", "function", "number", "string",
                                            "operator", "unknown", "variable", "object", "column", "type",
                                            "schema", "blob", "punctuation", "pragma"};
    std::vector<std::string> actual;
    for (const SyntaxType type : allSyntaxTypes()) {
        actual.emplace_back(rawValue(type));
        EXPECT_EQ(syntaxTypeFromRawValue(rawValue(type)), type);
    }
    EXPECT_EQ(actual, expected);
}

TEST(SyntaxTypeTest, OnlyAnExactRawValueMakesACase)
{
    // Near misses: changed case, a trailing space, a dotted suffix, an empty string and a trailing
    // underscore.
    for (const char *raw : {"Keyword", "KEYWORD", "keyword ", "keyword.control", "type.name", "", "operator_"}) {
        EXPECT_FALSE(syntaxTypeFromRawValue(raw).has_value()) << raw;
    }
}
