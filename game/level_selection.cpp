// Finding the level in play, counting its cells and judging whether it is cleared.
#include "game/level_selection.hpp"

#include <utility>

namespace kalvor {

// Answers questions about the catalogue and its boards by plain scans. Levels are found by
// position, cells are counted by exact colour value, and a board's side is worked out from its
// byte length, which is how the drawing code sizes cells. A level counts as cleared only when each
// goal's count is met exactly.
const Level* selectLevel(const LevelCatalogue& levelCatalogue, std::int32_t levelIndex)
{
    for (std::int32_t position = 0; position < levelCount; ++position) {
        if (position == levelIndex) {
            return &levelCatalogue[static_cast<std::size_t>(position)];
        }
    }
    return nullptr;
}

std::int32_t countCellsOfColor(const OwnedBuffer& board, std::int32_t mask)
{
    std::int32_t count = 0;
    for (const std::uint8_t cell : bufferBytes(board)) {
        // The byte is read as signed, so values above 127 become negative and match no mask from 0
        // to 7.
        if (static_cast<std::int32_t>(static_cast<std::int8_t>(cell)) == mask) {
            ++count;
        }
    }
    return count;
}

std::int32_t boardSide(std::int32_t cellCount)
{
    std::int32_t rest = cellCount;
    std::int32_t odd = 1;
    std::int32_t side = 1;
    // Subtracts successive odd numbers, whose running sums are the squares: for 49, after 1, 3, 5,
    // 7, 9 and 11 the rest is 13, and 13 - 13 is not above 0, so side is 7; 0 or 1 cells give 1.
    while (rest - odd > 0) {
        rest -= odd;
        odd += 2;
        ++side;
    }
    return side;
}

std::int32_t boardSideOf(const OwnedBuffer& board)
{
    return boardSide(static_cast<std::int32_t>(bufferLength(board.get())));
}

bool isLevelCleared(const Level& level)
{
    // A level with no goals counts as cleared.
    for (const Goal& goal : level.goals) {
        if (countCellsOfColor(level.board, goal.colorMask) != goal.target) {
            return false;
        }
    }
    return true;
}

LevelCatalogue replaceBoard(LevelCatalogue levelCatalogue, std::int32_t levelIndex, OwnedBuffer newBoard)
{
    // An index that names no level returns the catalogue unchanged.
    if (selectLevel(levelCatalogue, levelIndex) == nullptr) {
        return levelCatalogue;
    }
    levelCatalogue[static_cast<std::size_t>(levelIndex)].board = std::move(newBoard);
    return levelCatalogue;
}

}  // namespace kalvor
