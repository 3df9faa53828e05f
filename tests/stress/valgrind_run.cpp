// A short scripted game on a software renderer, small enough to run under valgrind.
#include <cstdio>

#include "software_session.hpp"

namespace {

constexpr std::size_t noisePerScreen = 8;
constexpr std::uint32_t scriptSeed = 11;
constexpr std::int32_t firstLevelsPlayed = 2;
// The last level, so that a short script still reaches the final screen.
constexpr std::int32_t lastLevel = kalvor::levelCount - 1;

int run()
{
    using namespace kalvor;
    using namespace kalvor::stress;

    SoftwareGame game;
    const std::string failure = openSoftwareGame(game);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    testing::StdoutSilenced silenced;

    // The first levels from the start: painting, clearing, overlays, advancing.
    const std::vector<ScriptedEvent> firstLevels = playScript(0, firstLevelsPlayed, noisePerScreen, scriptSeed);
    if (runScript(game, firstLevels) != LoopEnd::Quit || game.play.gameState.levelIndex != firstLevelsPlayed) {
        std::fprintf(stderr, "the first levels were not cleared\n");
        return 1;
    }

    // The last level, its overlay, then the final screen.
    game.play = PlayState{GameState{Red, 0, 0, lastLevel}, buildLevelCatalogue()};
    const std::vector<ScriptedEvent> lastLevelToEnd = playScript(lastLevel, levelCount, noisePerScreen, scriptSeed);
    if (runScript(game, lastLevelToEnd) != LoopEnd::Quit || game.play.gameState.levelIndex != levelCount) {
        std::fprintf(stderr, "the last level was not cleared\n");
        return 1;
    }
    std::fprintf(stderr, "%zu events played\n", firstLevels.size() + lastLevelToEnd.size());
    return 0;
}

}  // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    const int status = run();
    TTF_Quit();
    SDL_Quit();
    return status;
}
