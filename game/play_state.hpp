// The state that every handled event hands back to the frame loop.
#pragma once

#include "game/game_state.hpp"
#include "game/level.hpp"

namespace kalvor {

struct PlayState {
    GameState gameState;
    LevelCatalogue levelCatalogue;
};

}  // namespace kalvor
