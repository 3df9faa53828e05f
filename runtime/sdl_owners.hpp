// One owner type per SDL and SDL_ttf resource, so each is released exactly once.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "runtime/fn_deleter.hpp"

namespace kalvor {

using OwnedWindow = std::unique_ptr<SDL_Window, FnDeleter<SDL_DestroyWindow>>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, FnDeleter<SDL_DestroyRenderer>>;
using OwnedFont = std::unique_ptr<TTF_Font, FnDeleter<TTF_CloseFont>>;
using OwnedSurface = std::unique_ptr<SDL_Surface, FnDeleter<SDL_FreeSurface>>;
using OwnedTexture = std::unique_ptr<SDL_Texture, FnDeleter<SDL_DestroyTexture>>;

}  // namespace kalvor
