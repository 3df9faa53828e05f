// Text rendered to a surface with the blended renderer, and surface sizes.
#include "runtime/text_surface.hpp"

#include "runtime/console_output.hpp"

namespace kalvor {

SDL_Surface* rt_render_text(TTF_Font* font, const char* text, std::int32_t red, std::int32_t green,
                            std::int32_t blue)
{
    if (font == nullptr) {
        // The line goes to standard output, and the null font is still handed on to the renderer.
        writeConsole("no font!!\n");
    }
    // Each part keeps only its low 8 bits through the cast, so 256 gives 0 and 300 gives 44; alpha
    // is passed as 0.
    const SDL_Color colour{static_cast<Uint8>(red), static_cast<Uint8>(green), static_cast<Uint8>(blue), 0};
    return TTF_RenderText_Blended(font, text, colour);
}

std::int32_t rt_surface_width(const SDL_Surface* surface)
{
    return surface->w;
}

std::int32_t rt_surface_height(const SDL_Surface* surface)
{
    return surface->h;
}

SDL_Rect* rt_render_viewport(SDL_Renderer* renderer, SDL_Rect* rect)
{
    // The viewport is written into the caller's rect in place.
    SDL_RenderGetViewport(renderer, rect);
    return rect;
}

}  // namespace kalvor
