// Every text reaches the frame here: rendered white, copied at its own size.
#include "render/draw_text.hpp"

#include <utility>

#include "runtime/text_surface.hpp"

namespace kalvor {

namespace {

// 255 for each of red, green and blue: every text is rendered in this one colour.
constexpr std::int32_t white = 255;

}  // namespace

void drawText(SDL_Renderer* renderer, TTF_Font* font, const char* text, const TextPlacement& placement,
              FrameTextures& frameTextures)
{
    // The surface is owned, so it is released on every path; a null result means the text could
    // not be rendered, and then nothing is drawn or kept.
    OwnedSurface surface{rt_render_text(font, text, white, white, white)};
    if (!surface) {
        return;
    }
    OwnedTexture texture{SDL_CreateTextureFromSurface(renderer, surface.get())};
    const std::int32_t width = rt_surface_width(surface.get());
    const std::int32_t height = rt_surface_height(surface.get());
    // The surface's own width and height fix both the corner and the destination size, so the copy
    // never scales the text.
    const Point corner = placeText(placement, width, height);
    const SDL_Rect destination{corner.x, corner.y, width, height};
    SDL_RenderCopy(renderer, texture.get(), nullptr, &destination);
    // The surface is freed once it has been copied. The texture stays alive in frameTextures until
    // the frame is presented.
    surface.reset();
    if (texture) {
        frameTextures.push_back(std::move(texture));
    }
}

void fillRect(SDL_Renderer* renderer, const Fill& fill)
{
    // The renderer keeps this draw colour after the fill, so a later draw that sets no colour of
    // its own uses it.
    SDL_SetRenderDrawColor(renderer, fill.colour.red, fill.colour.green, fill.colour.blue, fill.colour.alpha);
    const SDL_Rect rect{fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h};
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace kalvor
