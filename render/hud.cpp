// The head-up display of a level frame: goal lines, selected swatch, title.
#include "render/hud.hpp"

#include "game/level_selection.hpp"
#include "render/goal_text.hpp"

namespace kalvor {

void goalLine(SDL_Renderer* renderer, TTF_Font* regularFont, const OwnedBuffer& board, const Goal& goal,
              std::int32_t side, std::int32_t goalPosition, FrameTextures& frameTextures)
{
    // The board is counted again on every frame, so the counter follows every paint and every
    // clear.
    const std::int32_t count = countCellsOfColor(board, goal.colorMask);
    // The swatch is filled before the text is drawn beside it.
    fillRect(renderer, goalSwatchFill(side, goalPosition, goal.colorMask));
    const OwnedBuffer goalText = formatGoalText(count, goal.target);
    // The Buffer is length-prefixed and has no terminating zero, so it is copied into a
    // zero-terminated text that drawText can take. Both are released when this function returns.
    const OwnedText text{rt_buffer_copy(bufferData(goalText.get()))};
    drawText(renderer, regularFont, text.get(), goalTextPlacement(side, goalPosition), frameTextures);
}

void selectedSwatch(SDL_Renderer* renderer, std::int32_t selectedColor, std::int32_t side)
{
    fillRect(renderer, selectedSwatchFill(side, selectedColor));
}

void levelTitle(SDL_Renderer* renderer, TTF_Font* regularFont, const char* name, FrameTextures& frameTextures)
{
    drawText(renderer, regularFont, name, titlePlacement(), frameTextures);
}

}  // namespace kalvor
