#pragma once

#include <cstdint>

// A colour as an attribute value: 8-bit red, green, blue and alpha.
struct TextColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const TextColor &, const TextColor &) = default;
};
