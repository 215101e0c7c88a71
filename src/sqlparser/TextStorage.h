#pragma once

#include "AttributedText.h"
#include "TextAttributeName.h"
#include "TextAttributes.h"
#include "Utf16Range.h"

#include <optional>
#include <string>

// The text the highlighter reads and colours: the editor's text storage meets
// this interface. Ranges are in UTF-16 units; the highlighter passes only
// ranges within the text, for which no operation fails. The highlighter uses
// everything but string(), which exists for other users.
class TextStorage {
public:
    virtual ~TextStorage() = default;

    // The whole text.
    [[nodiscard]] virtual std::u16string string() const = 0;
    // The text of the range with its attributes.
    [[nodiscard]] virtual AttributedText attributedSubstring(Utf16Range range) const = 0;
    // Replaces every attribute of the range by the given ones; nothing leaves
    // the range without attributes.
    virtual void setAttributes(const std::optional<TextAttributes> &attributes, Utf16Range range) = 0;
    // Removes one attribute from the range.
    virtual void removeAttribute(TextAttributeName name, Utf16Range range) = 0;
    // Opens and closes a group of changes that the text system processes once,
    // at the close.
    virtual void beginEditing() = 0;
    virtual void endEditing() = 0;
};
