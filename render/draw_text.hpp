// Every text reaches the frame here: rendered white, copied at its own size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "render/frame_geometry.hpp"
#include "runtime/sdl_owners.hpp"

namespace kalvor {

// The textures a frame copied its texts from; released once it is presented.
using FrameTextures = std::vector<OwnedTexture>;

// Renders text white with font and copies it, unscaled, to where placement
// puts it. Draws nothing when the text cannot be rendered (a missing font).
void drawText(SDL_Renderer* renderer, TTF_Font* font, const char* text, const TextPlacement& placement,
              FrameTextures& frameTextures);

// One colour call directly followed by one fill.
void fillRect(SDL_Renderer* renderer, const Fill& fill);

}  // namespace kalvor
