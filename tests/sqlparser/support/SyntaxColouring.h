#pragma once

#include "RecordingTextStorage.h"
#include "sqlparser/AttributeProvider.h"

#include <string>
#include <string_view>

// Helpers for reading back a colouring in tests.
class SyntaxColouring {
public:
    // An attribute provider that sets the editor font and, as the foreground
    // colour, the raw text of the SyntaxType, so that a test can read back
    // which type coloured each unit.
    [[nodiscard]] static AttributeProvider provider();

    // The colouring of the storage's text, as "text:type" per run of units
    // with the same type, separated by single spaces; uncoloured units are
    // left out. "SELECT 1" coloured fully gives "SELECT:keyword 1:number".
    [[nodiscard]] static std::string describe(const RecordingTextStorage &storage);

    [[nodiscard]] static std::string utf8(std::u16string_view text);
    [[nodiscard]] static std::u16string utf16(std::string_view text);
};
