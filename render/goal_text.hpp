// The counter text of a goal line: "CC / TT", two digits each, traced as it is built.
#pragma once

#include <cstdint>

#include "runtime/buffer.hpp"

namespace kalvor {

inline constexpr std::int32_t goalTextLength = 7;

// Builds the 7-byte Buffer with the traced store: seven trace lines.
// Only the last two digits of count and target appear.
OwnedBuffer formatGoalText(std::int32_t count, std::int32_t target);

}  // namespace kalvor
