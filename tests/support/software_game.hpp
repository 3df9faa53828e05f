// The game's renderer and fonts drawing into an 800x600 surface instead of a window.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "game/level_catalogue.hpp"
#include "game/play_state.hpp"
#include "game/render_context.hpp"
#include "game/startup.hpp"
#include "render/frame_geometry.hpp"
#include "runtime/sdl_owners.hpp"

namespace kalvor::testing {

// Everything a frame needs, drawn into an 800x600 surface instead of a window.
// Members go in reverse order: the state, the fonts, the renderer, the surface.
struct SoftwareGame {
    OwnedSurface target;
    OwnedRenderer renderer;
    OwnedFont boldFont;
    OwnedFont regularFont;
    RenderContext renderContext{};
    PlayState play;
};

// Opens the game's renderer and fonts; SDL_ttf must be started (SDL's video
// need not be) and the fonts must be in the working directory. Gives back what
// failed, or "".
inline std::string openSoftwareGame(SoftwareGame& game)
{
    game.target.reset(SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!game.target) {
        return std::string("no surface: ") + SDL_GetError();
    }
    game.renderer.reset(SDL_CreateSoftwareRenderer(game.target.get()));
    if (!game.renderer) {
        return std::string("no software renderer: ") + SDL_GetError();
    }
    game.boldFont.reset(TTF_OpenFont(boldFontFile, boldFontSize));
    game.regularFont.reset(TTF_OpenFont(regularFontFile, regularFontSize));
    if (!game.boldFont || !game.regularFont) {
        return std::string("the fonts do not open from the working directory: ") + TTF_GetError();
    }
    game.renderContext = RenderContext{game.renderer.get(), game.regularFont.get(), game.boldFont.get()};
    game.play = PlayState{initialGameState, buildLevelCatalogue()};
    return {};
}

}  // namespace kalvor::testing
