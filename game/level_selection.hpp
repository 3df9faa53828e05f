// Finding the level in play, counting its cells and judging whether it is cleared.
#pragma once

#include <cstdint>

#include "game/level.hpp"

namespace kalvor {

// The Level at position levelIndex, or nullptr when no position matches
// (levelCount: the final screen).
const Level* selectLevel(const LevelCatalogue& levelCatalogue, std::int32_t levelIndex);

// The number of board cells whose value equals mask exactly.
std::int32_t countCellsOfColor(const OwnedBuffer& board, std::int32_t mask);

// The smallest side >= 1 whose square holds cellCount cells.
std::int32_t boardSide(std::int32_t cellCount);

// The side of a board, from its length.
std::int32_t boardSideOf(const OwnedBuffer& board);

// True when every goal is met exactly; stops at the first goal that is not.
bool isLevelCleared(const Level& level);

// The catalogue with the board at levelIndex replaced by newBoard; the old
// board is released. levelIndex must name a Level.
LevelCatalogue replaceBoard(LevelCatalogue levelCatalogue, std::int32_t levelIndex, OwnedBuffer newBoard);

}  // namespace kalvor
