// Cell colours as 3-bit masks: bit 0 red, bit 1 green, bit 2 blue.
#pragma once

#include <cstdint>

namespace kalvor {

enum ColorMask : std::int32_t {
    Empty = 0,
    Red = 1,
    Green = 2,
    Yellow = 3,
    Blue = 4,
    Purple = 5,
    Cyan = 6,
    Gray = 7,
};

}  // namespace kalvor
