// Pixels of level frames, the cleared overlay and the final screen from SDL's software renderer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/frame_loop.hpp"
#include "render/board_view.hpp"
#include "render/overlay.hpp"
#include "software_frame.hpp"
#include "stdout_capture.hpp"

namespace kalvor::testing {
namespace {

// One board drawn through drawFrame: the level slot to replace, its cells, the brush state, the
// expected panel and HUD geometry, the cells that show the brush and the goal texts in goal order.
struct LevelFrameCase {
    const char* name;
    std::int32_t levelIndex;
    std::vector<std::uint8_t> cells;
    GameState gameState;
    FrameLayout layout;
    std::set<std::int32_t> previewCells;
    std::vector<std::string> goalTexts;
};

// googletest prints only the case name in failure messages.
void PrintTo(const LevelFrameCase& c, std::ostream* out)
{
    *out << c.name;
}

// Cells 0 and 1 hold values outside the palette, so 22 of the 25 cells stay Yellow, giving the "22
// / 09" goal text.
std::vector<std::uint8_t> fiveByFiveYellowWithOddCells()
{
    std::vector<std::uint8_t> cells(25, Yellow);
    cells[0] = 9;     // outside the palette
    cells[1] = 0xFF;  // -1 as a signed byte
    cells[12] = Gray; // under no brush: its own colour
    return cells;
}

const std::vector<LevelFrameCase>& levelFrameCases()
{
    // Built once and kept static, so ValuesIn and the name generator both read the same vector.
    static const std::vector<LevelFrameCase> cases{
        {"FirstFrameOfTheGame", 0, std::vector<std::uint8_t>(36, Empty), initialGameState,
         {90, 205, 327, {176, 327}}, {0, 1, 6, 7}, {"00 / 09", "00 / 09", "00 / 09"}},
        {"ThreeByThreeWithTheBrushOnTheRightEdge", 3, {0, 1, 2, 3, 4, 5, 6, 7, 7}, {Green, 2, 0, 3},
         {91, 106, 229, {128, 229}}, {1, 2, 4, 5}, {"02 / 09"}},
        {"FiveByFiveWithTheBrushHalfOffTheLeftEdge", 2, fiveByFiveYellowWithOddCells(), {Blue, -1, 3, 2},
         {90, 172, 294, {160, 294}}, {10, 15, 20}, {"22 / 09", "00 / 16"}},
        {"SevenBySevenWithSevenGoalLines", 4, cellsRepeating(49, 8), {Red, 3, 3, 4},
         {89, 238, 359, {192, 359}}, {16, 17, 18, 23, 24, 25, 30, 31, 32},
         {"06 / 09", "06 / 04", "06 / 04", "06 / 06", "06 / 06", "06 / 06", "06 / 06"}},
    };
    return cases;
}

class LevelFramePixels : public SoftwareFrame, public ::testing::WithParamInterface<LevelFrameCase> {};

TEST_P(LevelFramePixels, PanelCellsPreviewSwatchesAndTextsLieExactlyWhereExpected)
{
    const LevelFrameCase& c = GetParam();
    const LevelCatalogue catalogue = catalogueWithBoard(c.levelIndex, c.cells);
    const Level& level = catalogue[static_cast<std::size_t>(c.levelIndex)];
    // The board must not be cleared, because the frame is drawn with the brush preview and no
    // overlay.
    ASSERT_FALSE(isLevelCleared(level));

    // The capture only swallows the goal-text trace; calling text() consumes it.
    StdoutCapture quiet;
    beginFrame(context());
    drawFrame(context(), level, c.gameState, false);
    quiet.text();

    // The expected regions come from the layout, the preview cells and the goal texts rendered
    // with the same regular font.
    EXPECT_TRUE(
        frameMatches(levelRegions(c.layout, level, c.gameState, c.previewCells, c.goalTexts, regularFont_.get())));
}

INSTANTIATE_TEST_SUITE_P(Boards, LevelFramePixels, ::testing::ValuesIn(levelFrameCases()),
                         [](const ::testing::TestParamInfo<LevelFrameCase>& info) { return info.param.name; });

class ClearedFramePixels : public SoftwareFrame {};

TEST_F(ClearedFramePixels, EverythingIsDimmedUnderTheMessageAndNoCellShowsTheBrush)
{
    // Nine Gray cells on level 3 clear it, matching its single "09 / 09" goal.
    const LevelCatalogue catalogue = catalogueWithBoard(3, std::vector<std::uint8_t>(9, Gray));
    const Level& level = catalogue[3];
    ASSERT_TRUE(isLevelCleared(level));
    const GameState gameState{Blue, 1, 1, 3};

    StdoutCapture quiet;
    beginFrame(context());
    drawFrame(context(), level, gameState, true);
    quiet.text();

    std::vector<Region> regions =
        levelRegions({91, 106, 229, {128, 229}}, level, gameState, {}, {"09 / 09"}, regularFont_.get());
    // Regions before this index must appear dimmed; the message added after it is drawn over the
    // dimming.
    const std::size_t dimmedUnder = regions.size();
    regions.push_back(
        {"the cleared message", centredTextBox(boldFont_.get(), "Level cleared!"), std::nullopt});
    EXPECT_TRUE(frameMatches(regions, dimmedUnder));

    // Black at alpha 150 leaves 105/255 of what lay beneath.
    const Pixel border = pixelAt(91, 91);
    EXPECT_NEAR(border.red, 105, 1);
    EXPECT_NEAR(border.green, 105, 1);
    EXPECT_NEAR(border.blue, 105, 1);
    EXPECT_EQ(border.alpha, 255);
    // Worked example: Gray (139, 155, 180) times 105/255 gives about 57, 64 and 74.
    const Pixel grayCell = pixelAt(95, 95);
    EXPECT_NEAR(grayCell.red, 57, 1);
    EXPECT_NEAR(grayCell.green, 64, 1);
    EXPECT_NEAR(grayCell.blue, 74, 1);
    EXPECT_EQ(grayCell.alpha, 255);
    // Outside the panel the pixel is black and carries the dimming's alpha of about 150.
    const Pixel background = pixelAt(0, 0);
    EXPECT_EQ(background.red + background.green + background.blue, 0);
    EXPECT_NEAR(background.alpha, 150, 1);
}

class FinalScreenPixels : public SoftwareFrame {};

TEST_F(FinalScreenPixels, OnlyTheDimmingAndTheCongratulationAfterALevelFrame)
{
    // A level frame is drawn first, so the final screen is checked over real earlier content.
    const LevelCatalogue catalogue = catalogueWithBoard(7, cellsRepeating(25, 8));
    StdoutCapture quiet;
    beginFrame(context());
    drawFrame(context(), catalogue[7], initialGameState, false);
    quiet.text();

    StdoutCapture finalCapture;
    beginFrame(context());
    finalScreen(context());
    EXPECT_EQ(finalCapture.text(), "");

    const Rect message = centredTextBox(boldFont_.get(), "Congratulations! You managed to clear all levels!");
    const std::vector<Region> regions{{"the congratulation", message, std::nullopt}};
    // With no regions under the dimming, nothing of the level frame may show: only the dimming and
    // the congratulation.
    EXPECT_TRUE(frameMatches(regions, 0));
}

}  // namespace
}  // namespace kalvor::testing
