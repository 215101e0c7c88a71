#pragma once

#include "TextAttributeName.h"
#include "TextColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The value of one text attribute: a number (styles), a text (a font or a
// colour role the editor resolves, a link, a tool tip) or a colour.
using TextAttributeValue = std::variant<std::int64_t, std::string, TextColor>;

// A set of text attributes, at most one value per name: what an attribute
// provider hands the highlighter for one captured range.
class TextAttributes {
public:
    void set(TextAttributeName name, TextAttributeValue value);
    void remove(TextAttributeName name);
    [[nodiscard]] const TextAttributeValue *find(TextAttributeName name) const;
    [[nodiscard]] bool contains(TextAttributeName name) const { return find(name) != nullptr; }
    [[nodiscard]] bool empty() const;

    friend bool operator==(const TextAttributes &, const TextAttributes &) = default;

private:
    std::array<std::optional<TextAttributeValue>, textAttributeNameCount> values_;
};
