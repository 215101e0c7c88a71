#pragma once

#include <cstddef>
#include <cstdint>

// The text attributes the highlighter's attribute provider may set on a range.
// The editor turns them into its own character formats.
enum class TextAttributeName {
    font,
    foregroundColor,
    underlineStyle,
    underlineColor,
    link,
    toolTip,
};

inline constexpr std::size_t textAttributeNameCount = 6;

// Values of the underlineStyle attribute: a style in the low byte, combined
// with a pattern in the second byte.
inline constexpr std::int64_t textUnderlineStyleSingle = 0x01;
inline constexpr std::int64_t textUnderlinePatternDot = 0x0100;
