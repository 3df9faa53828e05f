// The fixed map from a cell colour to the colour it is drawn in.
#pragma once

#include <cstdint>

namespace kalvor {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Empty, and every value outside 1 to 7, is black.
Rgb paletteColor(std::int32_t colorMask);

}  // namespace kalvor
