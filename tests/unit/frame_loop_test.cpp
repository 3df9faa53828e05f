// The frame loop's ending when the event wait fails.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_helpers.hpp"
#include "game/frame_loop.hpp"
#include "game/level_catalogue.hpp"
#include "game/startup.hpp"
#include "render/frame_geometry.hpp"
#include "runtime/sdl_owners.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// The counter text "00 / 09" of each of level 0's three goals, one trace line per character.
std::string firstFrameTrace()
{
    const std::vector<std::int32_t> counter{'0', '0', ' ', '/', ' ', '0', '9'};
    return testing::traceLinesOf(counter) + testing::traceLinesOf(counter) + testing::traceLinesOf(counter);
}

TEST(FrameLoop, AFailedWaitEndsTheLoopAsAFailureAfterOneFrame)
{
    // SDL's event queue only runs once SDL is started: without it every wait fails.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        const OwnedSurface target{
            SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
        ASSERT_NE(target, nullptr) << SDL_GetError();
        const OwnedRenderer renderer{SDL_CreateSoftwareRenderer(target.get())};
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        const OwnedFont boldFont{TTF_OpenFont(boldFontFile, boldFontSize)};
        const OwnedFont regularFont{TTF_OpenFont(regularFontFile, regularFontSize)};
        ASSERT_TRUE(boldFont && regularFont) << TTF_GetError();

        PlayState play{initialGameState, buildLevelCatalogue()};
        const auto boards = testing::boardAddresses(play.levelCatalogue);
        testing::StdoutCapture capture;
        const LoopEnd end = runFrameLoop(RenderContext{renderer.get(), regularFont.get(), boldFont.get()}, play);
        const std::string printed = capture.text();
        EXPECT_EQ(end, LoopEnd::WaitFailed);
        EXPECT_EQ(printed, firstFrameTrace());
        EXPECT_EQ(play.gameState, initialGameState);
        EXPECT_EQ(testing::boardAddresses(play.levelCatalogue), boards);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace kalvor
