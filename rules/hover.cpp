// Pointer motion records the board cell under the pointer.
#include "rules/hover.hpp"

#include "rules/layout_constants.hpp"

namespace kalvor {

std::int32_t hoverCellOf(std::int32_t coordinate)
{
    // A captured mouse can report any 32-bit position: subtract in 64 bits.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(coordinate) - boardOrigin) / cellPitch);
}

GameState updateHover(GameState gameState, const MotionView& motionView)
{
    gameState.hoverCol = hoverCellOf(motionView.x);
    gameState.hoverRow = hoverCellOf(motionView.y);
    return gameState;
}

}  // namespace kalvor
