#pragma once

#include <cstddef>

// A range of text in UTF-16 code units: the start and the number of units.
struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;

    [[nodiscard]] std::size_t end() const { return location + length; }

    friend bool operator==(const Utf16Range &, const Utf16Range &) = default;
};
