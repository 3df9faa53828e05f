// Start-up: the libraries, the window, its renderer, the catalogue and the fonts.
#pragma once

#include <string>

#include "game/play_state.hpp"
#include "game/render_context.hpp"
#include "runtime/sdl_owners.hpp"

namespace kalvor {

inline constexpr const char* windowTitle = "Kalvor";
inline constexpr const char* boldFontFile = "NotoSans-Bold.ttf";
inline constexpr const char* regularFontFile = "NotoSans-Regular.ttf";
inline constexpr int boldFontSize = 20;
inline constexpr int regularFontSize = 15;

// Calls SDL_Quit and TTF_Quit when the run ends.
struct LibrariesGuard {
    LibrariesGuard() = default;
    LibrariesGuard(const LibrariesGuard&) = delete;
    LibrariesGuard& operator=(const LibrariesGuard&) = delete;
    ~LibrariesGuard();
};

// Everything that lives for the whole run. Members are released in reverse
// order: fonts, renderer, window, then the libraries.
struct Game {
    LibrariesGuard libraries;
    OwnedWindow window;
    OwnedRenderer renderer;
    OwnedFont boldFont;
    OwnedFont regularFont;
    RenderContext renderContext;
    PlayState play;
};

// The ways start-up cannot go on: the game has nothing to show then.
struct StartUpFailure {
    std::string what;
    std::string detail;
};

// Starts the game in place. Gives back false and fills failure when the video
// library, a display, the window or the renderer cannot be had. Fonts that do
// not open are not a failure: their texts are reported as "no font!!".
bool startUp(Game& game, StartUpFailure& failure);

}  // namespace kalvor
