// Board grid constants shared by the rules and the drawing.
#pragma once

#include <cstdint>

namespace kalvor {

inline constexpr std::int32_t boardOrigin = 96;  // pixel from which the pointer's cell is measured
inline constexpr std::int32_t cellPitch = 33;
inline constexpr std::int32_t cellSize = 32;
inline constexpr std::int32_t brushRadius = 1;

}  // namespace kalvor
