// The s key empties the board of the level in play.
#include "rules/board_clearing.hpp"

#include <utility>

#include "game/level_selection.hpp"

namespace kalvor {

LevelCatalogue clearBoard(LevelCatalogue levelCatalogue, std::int32_t levelIndex)
{
    const Level* level = selectLevel(levelCatalogue, levelIndex);
    // An index that has no level leaves the catalogue as it was.
    if (level == nullptr) {
        return levelCatalogue;
    }
    const auto cellCount = static_cast<std::int32_t>(bufferLength(level->board.get()));
    // rt_buffer_new zero-fills, so every cell becomes 0, which the palette draws black.
    OwnedBuffer emptyBoard{rt_buffer_new(static_cast<std::uint64_t>(rt_int_widen(cellCount)))};
    return replaceBoard(std::move(levelCatalogue), levelIndex, std::move(emptyBoard));
}

PlayState handleKeyDown(const KeyboardView& keyboardView, GameState gameState, LevelCatalogue levelCatalogue)
{
    // Any other key passes the state and the catalogue through unchanged.
    if (keyboardView.keysym.sym != keyCodeS) {
        return PlayState{gameState, std::move(levelCatalogue)};
    }
    return PlayState{gameState, clearBoard(std::move(levelCatalogue), gameState.levelIndex)};
}

}  // namespace kalvor
