// The small record carried from event to event.
#pragma once

#include <cstdint>

#include "game/color_mask.hpp"

namespace kalvor {

struct GameState {
    std::int32_t selectedColor;  // 1, 2 or 4: the primary that painting adds
    std::int32_t hoverCol;       // cell column of the pointer's last motion, unclamped
    std::int32_t hoverRow;       // cell row of the pointer's last motion, unclamped
    std::int32_t levelIndex;     // level in play; levelCount once every level is cleared

    friend bool operator==(const GameState&, const GameState&) = default;
};

inline constexpr GameState initialGameState{Red, 0, 0, 0};

}  // namespace kalvor
