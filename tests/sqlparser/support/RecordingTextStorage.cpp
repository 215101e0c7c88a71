/*
 * Backs the interface with a string and a vector holding one attribute set per UTF-16 unit, which
 * must stay equally long. Calls made through the interface are logged with their arguments before
 * they take effect, while replace and fill change the state without leaving an entry. Tests can
 * thus compare both the sequence of calls and the attributes that result.
 */
#include "RecordingTextStorage.h"

#include <algorithm>

RecordingTextStorage::RecordingTextStorage(std::u16string text)
    : text_(std::move(text))
    , attributes_(text_.size())
{
}

std::u16string RecordingTextStorage::string() const
{
    // The log is mutable so that reading calls, which are const, can be recorded too.
    calls_.push_back({CallKind::string});
    return text_;
}

AttributedText RecordingTextStorage::attributedSubstring(Utf16Range range) const
{
    calls_.push_back({CallKind::attributedSubstring, range});
    AttributedText result;
    result.string = text_.substr(range.location, range.length);
    for (std::size_t index = range.location; index < range.end() && index < text_.size(); ++index) {
        // A run starts with length 0 and grows by one per unit with equal attributes. Its position
        // counts from the start of the range: units 7 to 9 with attributes A, A, B give runs {0,
        // 2} and {2, 1}.
        if (result.runs.empty() || !(result.runs.back().attributes == attributes_[index])) {
            result.runs.push_back({{index - range.location, 0}, attributes_[index]});
        }
        ++result.runs.back().range.length;
    }
    return result;
}

void RecordingTextStorage::setAttributes(const std::optional<TextAttributes> &attributes, Utf16Range range)
{
    calls_.push_back({CallKind::setAttributes, range, attributes});
    for (std::size_t index = range.location; index < range.end() && index < text_.size(); ++index) {
        // Replaces the unit's whole set, merging nothing; no value leaves it empty.
        attributes_[index] = attributes.value_or(TextAttributes());
    }
}

void RecordingTextStorage::removeAttribute(TextAttributeName name, Utf16Range range)
{
    calls_.push_back({CallKind::removeAttribute, range, std::nullopt, name});
    for (std::size_t index = range.location; index < range.end() && index < text_.size(); ++index) {
        attributes_[index].remove(name);
    }
}

void RecordingTextStorage::beginEditing()
{
    calls_.push_back({CallKind::beginEditing});
}

void RecordingTextStorage::endEditing()
{
    calls_.push_back({CallKind::endEditing});
}

void RecordingTextStorage::replace(std::size_t location, std::size_t length, const std::u16string &replacement)
{
    // The range must lie inside the text: string replacement cuts an overlong length short, but
    // the erase below does not.
    text_.replace(location, length, replacement);
    attributes_.erase(attributes_.begin() + static_cast<std::ptrdiff_t>(location),
                      attributes_.begin() + static_cast<std::ptrdiff_t>(location + length));
    attributes_.insert(attributes_.begin() + static_cast<std::ptrdiff_t>(location), replacement.size(),
                       TextAttributes());
}

void RecordingTextStorage::fill(const TextAttributes &attributes)
{
    std::fill(attributes_.begin(), attributes_.end(), attributes);
}

void PrintTo(const RecordingTextStorage::Call &call, std::ostream *stream)
{
    // Indexed by the enumerator's value, so the order must match CallKind.
    static const char *const kinds[] = {"string", "attributedSubstring", "setAttributes",
                                        "removeAttribute", "beginEditing", "endEditing"};
    *stream << kinds[static_cast<int>(call.kind)];
    if (call.kind != RecordingTextStorage::CallKind::beginEditing &&
        call.kind != RecordingTextStorage::CallKind::endEditing) {
        *stream << " {" << call.range.location << ", " << call.range.length << "}";
    }
    if (call.name) {
        *stream << " attribute " << static_cast<int>(*call.name);
    }
    if (call.attributes) {
        const TextAttributeValue *colour = call.attributes->find(TextAttributeName::foregroundColor);
        const std::string *name = colour != nullptr ? std::get_if<std::string>(colour) : nullptr;
        *stream << " foregroundColor=" << (name != nullptr ? *name : std::string("?"));
    }
}
