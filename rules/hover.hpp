// Pointer motion records the board cell under the pointer.
#pragma once

#include <cstdint>

#include "game/game_state.hpp"
#include "runtime/event_views.hpp"

namespace kalvor {

// (coordinate - boardOrigin) / cellPitch, truncating toward zero, unclamped.
std::int32_t hoverCellOf(std::int32_t coordinate);

GameState updateHover(GameState gameState, const MotionView& motionView);

}  // namespace kalvor
