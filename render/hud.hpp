// The head-up display of a level frame: goal lines, selected swatch, title.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "game/level.hpp"
#include "render/draw_text.hpp"

namespace kalvor {

// The goal's swatch and its counter text; counts the board again and prints
// the counter's seven trace lines.
void goalLine(SDL_Renderer* renderer, TTF_Font* regularFont, const OwnedBuffer& board, const Goal& goal,
              std::int32_t side, std::int32_t goalPosition, FrameTextures& frameTextures);

void selectedSwatch(SDL_Renderer* renderer, std::int32_t selectedColor, std::int32_t side);

void levelTitle(SDL_Renderer* renderer, TTF_Font* regularFont, const char* name, FrameTextures& frameTextures);

}  // namespace kalvor
