/*
 * Makes a colouring readable as plain text. The provider stores each type's raw name as the
 * foreground colour, and describe reads those names back from the storage and joins equal
 * neighbours into runs. The conversions between UTF-8 and UTF-16 go through ICU.
 */
#include "SyntaxColouring.h"

#include <unicode/unistr.h>

namespace {

// A missing colour and one not held as a string both give an empty string, which describe leaves
// out.
std::string typeAt(const RecordingTextStorage &storage, std::size_t index)
{
    const TextAttributeValue *value = storage.attributesAt(index).find(TextAttributeName::foregroundColor);
    const std::string *name = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return name != nullptr ? *name : std::string();
}

} // namespace

AttributeProvider SyntaxColouring::provider()
{
    return [](SyntaxType type, const CaptureTextFunction &) {
        TextAttributes attributes;
        attributes.set(TextAttributeName::font, std::string("editor"));
        attributes.set(TextAttributeName::foregroundColor, std::string(rawValue(type)));
        return attributes;
    };
}

std::string SyntaxColouring::describe(const RecordingTextStorage &storage)
{
    const std::u16string &text = storage.text();
    std::string description;
    std::size_t index = 0;
    while (index < text.size()) {
        const std::string type = typeAt(storage, index);
        std::size_t end = index + 1;
        // Neighbouring tokens of one type with no gap between them merge into a single entry.
        while (end < text.size() && typeAt(storage, end) == type) {
            ++end;
        }
        if (!type.empty()) {
            if (!description.empty()) {
                description += ' ';
            }
            description += utf8(std::u16string_view(text).substr(index, end - index)) + ':' + type;
        }
        index = end;
    }
    return description;
}

std::string SyntaxColouring::utf8(std::u16string_view text)
{
    std::string result;
    // The false tells ICU that the text need not end in a null, which a view does not promise; ICU
    // reads the buffer in place.
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(result);
    return result;
}

std::u16string SyntaxColouring::utf16(std::string_view text)
{
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}
