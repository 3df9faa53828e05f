// Text rendered to a surface with the blended renderer, and surface sizes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

namespace kalvor {

// Renders one line of text in the given colour (low 8 bits of each part).
// Writes "no font!!" to standard output when font is null. The caller owns
// the surface, which is null when nothing could be rendered.
SDL_Surface* rt_render_text(TTF_Font* font, const char* text, std::int32_t red, std::int32_t green,
                            std::int32_t blue);

std::int32_t rt_surface_width(const SDL_Surface* surface);
std::int32_t rt_surface_height(const SDL_Surface* surface);

// Fills rect with the renderer's viewport and gives it back.
SDL_Rect* rt_render_viewport(SDL_Renderer* renderer, SDL_Rect* rect);

}  // namespace kalvor
