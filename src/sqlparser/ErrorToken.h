#pragma once

#include <cstdint>
#include <string>

// The token at which a text was rejected, and its line.
struct ErrorToken {
    std::string text;
    std::int64_t line = 0;

    // "'<text>' on line <line>".
    [[nodiscard]] std::string description() const;

    friend bool operator==(const ErrorToken &, const ErrorToken &) = default;
};
