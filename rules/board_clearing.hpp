// The s key empties the board of the level in play.
#pragma once

#include <cstdint>

#include "game/play_state.hpp"
#include "runtime/event_views.hpp"

namespace kalvor {

// The catalogue with the board at levelIndex replaced by an empty one of the same size.
LevelCatalogue clearBoard(LevelCatalogue levelCatalogue, std::int32_t levelIndex);

// Only the key code s counts; modifiers and key repeat are not looked at.
PlayState handleKeyDown(const KeyboardView& keyboardView, GameState gameState, LevelCatalogue levelCatalogue);

}  // namespace kalvor
