#pragma once

#include "TextAttributes.h"
#include "Utf16Range.h"

#include <string>
#include <vector>

// One stretch of an attributed text with the same attributes; its range is
// relative to the start of the attributed text.
struct AttributeRun {
    Utf16Range range;
    TextAttributes attributes;
};

// A text with its attributes, as a text storage hands out a part of itself.
struct AttributedText {
    std::u16string string;
    std::vector<AttributeRun> runs;
};
