// Each frame releases what it made for its texts, so drawing frame after frame holds no more memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/frame_loop.hpp"
#include "render/board_view.hpp"
#include "render/overlay.hpp"
#include "software_frame.hpp"
#include "stdout_capture.hpp"

namespace kalvor::testing {
namespace {

// Frames drawn before counting, so font glyph caches are filled.
constexpr int warmUpFrames = 2;
constexpr int countedFrames = 5;

// Destroying the renderer would free forgotten textures too, so the check is
// made while it lives: SDL's count of its own outstanding allocations.
class FrameResources : public SoftwareFrame {};

TEST_F(FrameResources, ClearedLevelFramesLeaveNoTextureOrSurfaceBehind)
{
    // Seven goal texts, the title and the overlay message in every frame.
    std::vector<std::uint8_t> cells(49, Empty);
    const LevelCatalogue catalogue = catalogueWithBoard(4, cells);
    const Level& level = catalogue[4];
    StdoutCapture quiet;
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        beginFrame(context());
        drawFrame(context(), level, initialGameState, true);
    }
    const int allocationsBefore = SDL_GetNumAllocations();
    for (int frame = 0; frame < countedFrames; ++frame) {
        beginFrame(context());
        drawFrame(context(), level, initialGameState, true);
    }
    EXPECT_EQ(SDL_GetNumAllocations(), allocationsBefore);
}

TEST_F(FrameResources, FinalScreensLeaveNoTextureOrSurfaceBehind)
{
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        beginFrame(context());
        finalScreen(context());
    }
    const int allocationsBefore = SDL_GetNumAllocations();
    for (int frame = 0; frame < countedFrames; ++frame) {
        beginFrame(context());
        finalScreen(context());
    }
    EXPECT_EQ(SDL_GetNumAllocations(), allocationsBefore);
}

}  // namespace
}  // namespace kalvor::testing
