// A hundred thousand frames and events through the real frame loop do not grow the memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "software_session.hpp"

namespace kalvor::stress {
namespace {

constexpr std::uint64_t warmUpFrames = 1'000;
#ifdef KALVOR_STRESS_SANITIZED
// The sanitizer's allocator holds on to freed memory, so resident memory says
// nothing there; a shorter run still lets the leak checker see every path.
constexpr std::uint64_t totalFrames = 10'000;
#else
constexpr std::uint64_t totalFrames = 100'000;
#endif
constexpr long allowedGrowth = 1024 * 1024;  // bytes
constexpr std::size_t noisePerScreen = 60;
constexpr std::uint32_t scriptSeed = 7;

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0;
    long residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

class MemoryGrowth : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const std::string failure = openSoftwareGame(game_);
        ASSERT_EQ(failure, "");
    }

    void TearDown() override
    {
        game_ = SoftwareGame{};
        TTF_Quit();
        SDL_Quit();
    }

    SoftwareGame game_;
};

TEST_F(MemoryGrowth, PlayingEveryLevelOverAndOverKeepsResidentMemoryFlat)
{
    // Every level with its overlay, and the final screen: the same game over
    // and over, each time from the start.
    const std::vector<ScriptedEvent> script = playScript(0, levelCount, noisePerScreen, scriptSeed);
    const std::uint64_t framesPerGame = script.size() + 1;

    std::uint64_t frames = 0;
    long afterWarmUp = 0;
    long atEnd = 0;
    bool everyGameReachedTheEnd = true;
    {
        testing::StdoutSilenced silenced;
        while (frames < totalFrames) {
            game_.play = PlayState{initialGameState, buildLevelCatalogue()};
            if (runScript(game_, script) != LoopEnd::Quit || game_.play.gameState.levelIndex != levelCount) {
                everyGameReachedTheEnd = false;
                break;
            }
            const bool warmingUp = frames < warmUpFrames;
            frames += framesPerGame;
            if (warmingUp && frames >= warmUpFrames) {
                afterWarmUp = residentBytes();
            }
        }
        atEnd = residentBytes();
    }

    ASSERT_TRUE(everyGameReachedTheEnd) << "the script no longer clears every level";
    ASSERT_GE(frames, totalFrames);
    const long growth = atEnd - afterWarmUp;
#ifdef KALVOR_STRESS_SANITIZED
    GTEST_SKIP() << "resident memory says nothing under the sanitizers (ran " << frames << " frames, "
                 << growth << " bytes of growth)";
#else
    EXPECT_LE(growth, allowedGrowth) << "resident memory grew from " << afterWarmUp << " to " << atEnd
                                     << " bytes over " << frames << " frames";
#endif
}

}  // namespace
}  // namespace kalvor::stress
