// A mouse-button release paints the brush onto the board, or advances a cleared level.
#include "rules/button_release.hpp"

#include <utility>
#include <vector>

#include "game/color_mask.hpp"
#include "game/level_selection.hpp"
#include "rules/brush.hpp"

namespace kalvor {

// Colours combine by bitwise or. A cell holding 3 painted with 4 gives 7, which is above 6 and
// becomes Gray; a cell holding 2 painted with 1 gives 3.
OwnedBuffer paintBoard(const OwnedBuffer& board, const GameState& gameState)
{
    const auto cells = bufferBytes(board);
    const std::int32_t side = boardSideOf(board);
    std::vector<std::int32_t> painted(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Bytes are read as signed, so a stored byte of 200 comes out as -56.
        const std::int32_t old = static_cast<std::int8_t>(cells[i]);
        std::int32_t value = old;
        // Cells outside the brush keep their old value but are still stored, so every cell prints
        // a trace line.
        if (isUnderBrush(gameState.hoverCol, gameState.hoverRow, index % side, index / side)) {
            value = old | gameState.selectedColor;
            if (value > 6) {
                value = Gray;
            }
        }
        painted[i] = value;
    }
    return buildTracedBuffer(painted);
}

GameState advanceLevel(GameState gameState)
{
    gameState.levelIndex += 1;
    return gameState;
}

PlayState handleButtonRelease(GameState gameState, LevelCatalogue levelCatalogue, bool levelCleared)
{
    // A release on a cleared frame only advances the level; the board is not painted.
    if (levelCleared) {
        return PlayState{advanceLevel(gameState), std::move(levelCatalogue)};
    }
    const Level* level = selectLevel(levelCatalogue, gameState.levelIndex);
    if (level == nullptr) {
        // With no level at the index, the release changes nothing.
        return PlayState{gameState, std::move(levelCatalogue)};
    }
    OwnedBuffer newBoard = paintBoard(level->board, gameState);
    return PlayState{gameState, replaceBoard(std::move(levelCatalogue), gameState.levelIndex, std::move(newBoard))};
}

}  // namespace kalvor
