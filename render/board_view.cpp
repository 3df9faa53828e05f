// One level frame: the board panel and cells, then the HUD, then the overlay.
#include "render/board_view.hpp"

#include "game/level_selection.hpp"
#include "render/draw_text.hpp"
#include "render/frame_geometry.hpp"
#include "render/hud.hpp"
#include "render/overlay.hpp"

namespace kalvor {

namespace {

// Texts a level frame can draw: seven goal lines, the title and the overlay.
constexpr std::size_t maxTextsPerFrame = 9;

// Draws a whole level frame onto the cleared target and presents it: the board panel, one filled
// rectangle per cell, a line per goal, the selected-colour swatch, the title and, only when
// cleared, the overlay. Every text call shares one FrameTextures that drawFrame declares first and
// that outlives SDL_RenderPresent, so what it holds lasts until the frame is shown. The side comes
// from the board's byte length, so cell geometry follows each level's size.
void drawCells(SDL_Renderer* renderer, const Level& level, std::int32_t side, const GameState& gameState,
               bool levelCleared)
{
    const auto cells = bufferBytes(level.board);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // The byte is read as signed and coloured with the hover and cleared state; the fill is
        // always opaque.
        const Rgb colour =
            cellDrawColor(side, index, static_cast<std::int8_t>(cells[i]), gameState, levelCleared);
        fillRect(renderer, Fill{cellRect(side, index), {colour.red, colour.green, colour.blue, opaque}});
    }
}

}  // namespace

void drawFrame(const RenderContext& renderContext, const Level& level, const GameState& gameState, bool levelCleared)
{
    FrameTextures frameTextures;
    frameTextures.reserve(maxTextsPerFrame);
    SDL_Renderer* renderer = renderContext.renderer;
    const std::int32_t side = boardSideOf(level.board);

    fillRect(renderer, boardPanelFill(side));
    drawCells(renderer, level, side, gameState, levelCleared);
    std::int32_t goalPosition = 0;
    for (const Goal& goal : level.goals) {
        goalLine(renderer, renderContext.regularFont, level.board, goal, side, goalPosition, frameTextures);
        ++goalPosition;
    }
    selectedSwatch(renderer, gameState.selectedColor, side);
    levelTitle(renderer, renderContext.regularFont, level.name, frameTextures);
    if (levelCleared) {
        clearedOverlay(renderContext, frameTextures);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace kalvor
