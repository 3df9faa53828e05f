// The drawing resources handed to every frame; owned by start-up for the whole run.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace kalvor {

struct RenderContext {
    SDL_Renderer* renderer;
    TTF_Font* regularFont;  // null when the font did not open
    TTF_Font* boldFont;     // null when the font did not open
};

}  // namespace kalvor
