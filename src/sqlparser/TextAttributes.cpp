/*
 * Keeps one optional slot per attribute name, indexed by the enumerator's value, so setting a name
 * twice keeps the last value.
 */
#include "TextAttributes.h"

#include <algorithm>
#include <utility>

void TextAttributes::set(TextAttributeName name, TextAttributeValue value)
{
    values_[static_cast<std::size_t>(name)] = std::move(value);
}

void TextAttributes::remove(TextAttributeName name)
{
    values_[static_cast<std::size_t>(name)].reset();
}

const TextAttributeValue *TextAttributes::find(TextAttributeName name) const
{
    const auto &slot = values_[static_cast<std::size_t>(name)];
    // Points into this object, so removing that name ends its use.
    return slot ? &*slot : nullptr;
}

bool TextAttributes::empty() const
{
    return std::none_of(values_.begin(), values_.end(), [](const auto &slot) { return slot.has_value(); });
}
