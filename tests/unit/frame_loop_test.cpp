// The frame loop's ending when the event wait fails.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_helpers.hpp"
#include "game/frame_loop.hpp"
#include "software_game.hpp"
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
        testing::SoftwareGame game;
        const std::string failure = testing::openSoftwareGame(game);
        ASSERT_EQ(failure, "");

        const auto boards = testing::boardAddresses(game.play.levelCatalogue);
        testing::StdoutCapture capture;
        const LoopEnd end = runFrameLoop(game.renderContext, game.play);
        const std::string printed = capture.text();
        EXPECT_EQ(end, LoopEnd::WaitFailed);
        EXPECT_EQ(printed, firstFrameTrace());
        EXPECT_EQ(game.play.gameState, initialGameState);
        EXPECT_EQ(testing::boardAddresses(game.play.levelCatalogue), boards);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace kalvor
