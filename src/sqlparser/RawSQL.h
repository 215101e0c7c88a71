#pragma once

#include "TextSlice.h"

#include <cstddef>
#include <string>

// The characters of one statement and the place where they stand in the text
// that was split. A value type; `text` shares the split text's storage.
class RawSQL {
public:
    // Half-open [lower, upper) in UTF-8 byte offsets into the split text.
    struct Range {
        std::size_t lower = 0;
        std::size_t upper = 0;

        [[nodiscard]] std::size_t length() const noexcept { return upper > lower ? upper - lower : 0; }
        friend bool operator==(const Range &, const Range &) = default;
    };

    // The empty raw SQL: empty text, range 0..0.
    RawSQL() = default;
    // Over a whole string: `text` is all of it, `range` runs 0..its UTF-8 size.
    explicit RawSQL(std::string wholeText);
    RawSQL(TextSlice text, Range range);

    // A new string with the characters of `text`.
    [[nodiscard]] std::string sql() const { return text.str(); }

    friend bool operator==(const RawSQL &, const RawSQL &) = default;

    TextSlice text;
    Range range;
};
