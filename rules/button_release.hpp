// A mouse-button release paints the brush onto the board, or advances a cleared level.
#pragma once

#include "game/game_state.hpp"
#include "game/play_state.hpp"
#include "runtime/buffer.hpp"

namespace kalvor {

// The new board: every cell under the brush gets selectedColor added; every
// cell is stored traced, in index order. The given board is not changed.
OwnedBuffer paintBoard(const OwnedBuffer& board, const GameState& gameState);

// The state with levelIndex one further.
GameState advanceLevel(GameState gameState);

// levelCleared is that of the frame shown before the release.
PlayState handleButtonRelease(GameState gameState, LevelCatalogue levelCatalogue, bool levelCleared);

}  // namespace kalvor
