// One level frame: the board panel and cells, then the HUD, then the overlay.
#pragma once

#include "game/game_state.hpp"
#include "game/level.hpp"
#include "game/render_context.hpp"

namespace kalvor {

// Draws the level's frame in its fixed order and presents it.
void drawFrame(const RenderContext& renderContext, const Level& level, const GameState& gameState, bool levelCleared);

}  // namespace kalvor
