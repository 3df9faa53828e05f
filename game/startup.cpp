// Start-up: the libraries, the window, its renderer, the catalogue and the fonts.
#include "game/startup.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "game/level_catalogue.hpp"
#include "render/frame_geometry.hpp"

namespace kalvor {

namespace {

// SDL falls back to this invisible driver when no display can be reached.
constexpr const char* invisibleVideoDriver = "offscreen";
// Brings the game up in a fixed order: the video library, a check that a real display was reached,
// the font library, window, renderer, catalogue, fonts, then the render context and the initial
// state. A required step that fails fills StartUpFailure and stops; whatever was already created
// belongs to Game's members.
constexpr int firstRenderingDriver = 0;
constexpr Uint32 noFlags = 0;

bool videoDriverChosenByUser()
{
    // An empty SDL_VIDEODRIVER counts as not chosen.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && chosen[0] != '\0';
}

bool fail(StartUpFailure& failure, const char* what, const char* detail)
{
    failure = StartUpFailure{what, detail};
    return false;
}

}  // namespace

// Quits the font library before the video library, the reverse of the order start-up brings them
// up in.
LibrariesGuard::~LibrariesGuard()
{
    TTF_Quit();
    SDL_Quit();
}

bool startUp(Game& game, StartUpFailure& failure)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail(failure, "cannot start the video library", SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The invisible driver is accepted only when the user named a driver; otherwise it means no
    // display was reached.
    if (!videoDriverChosenByUser() && driver != nullptr && std::strcmp(driver, invisibleVideoDriver) == 0) {
        return fail(failure, "no display", "cannot reach an X11 or Wayland display (is DISPLAY set?)");
    }
    // A font library that does not start only leaves the fonts closed.
    TTF_Init();
    game.window.reset(SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth,
                                       windowHeight, noFlags));
    if (!game.window) {
        return fail(failure, "cannot open the window", SDL_GetError());
    }
    game.renderer.reset(SDL_CreateRenderer(game.window.get(), firstRenderingDriver, noFlags));
    if (!game.renderer) {
        return fail(failure, "cannot create the renderer", SDL_GetError());
    }
    game.play.levelCatalogue = buildLevelCatalogue();
    game.boldFont.reset(TTF_OpenFont(boldFontFile, boldFontSize));
    game.regularFont.reset(TTF_OpenFont(regularFontFile, regularFontSize));
    // Built after the fonts, so a font that did not open reaches drawing as a null pointer.
    game.renderContext = RenderContext{game.renderer.get(), game.regularFont.get(), game.boldFont.get()};
    game.play.gameState = initialGameState;
    return true;
}

}  // namespace kalvor
