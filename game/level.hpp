// Goals, levels and the catalogue of the eight levels.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "runtime/buffer.hpp"

namespace kalvor {

inline constexpr std::int32_t levelCount = 8;

struct Goal {
    std::int32_t colorMask;  // the exact cell colour that counts
    std::int32_t target;     // how many cells must hold it, neither more nor less

    friend bool operator==(const Goal&, const Goal&) = default;
};

struct Level {
    const char* name;
    OwnedBuffer board;  // side x side cells, one ColorMask per byte, row by row
    std::span<const Goal> goals;
};

using LevelCatalogue = std::array<Level, levelCount>;

}  // namespace kalvor
