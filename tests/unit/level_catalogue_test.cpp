// The eight levels as start-up builds them, and the initial game state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_helpers.hpp"
#include "game/color_mask.hpp"
#include "game/game_state.hpp"
#include "game/level_catalogue.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// One expected level: its name, its board's cell count and its goals in order.
struct LevelRow {
    const char* name;
    std::uint64_t cells;
    std::vector<Goal> goals;
};

// A function-local static, built once and shared by every check. It is listed in play order.
const std::vector<LevelRow>& expectedLevels()
{
    static const std::vector<LevelRow> levels{
        {"A gentle introduction", 36, {{Red, 9}, {Green, 9}, {Blue, 9}}},
        {"Cut it out", 16, {{Red, 4}, {Green, 4}, {Blue, 4}}},
        {"Blending colors!", 25, {{Yellow, 9}, {Red, 16}}},
        {"Everything fades to gray", 9, {{Gray, 9}}},
        {"More colors", 49, {{Red, 9}, {Green, 4}, {Blue, 4}, {Cyan, 6}, {Purple, 6}, {Yellow, 6}, {Gray, 6}}},
        {"Rainbow to eternity", 25, {{Blue, 5}, {Cyan, 3}, {Green, 2}, {Gray, 1}, {Yellow, 3}, {Red, 5}}},
        {"Cold as ice", 25, {{Cyan, 12}, {Blue, 4}, {Gray, 9}}},
        {"Poison river", 25, {{Purple, 20}, {Green, 1}, {Cyan, 1}, {Blue, 1}, {Red, 1}, {Gray, 1}}},
    };
    return levels;
}

TEST(LevelCatalogue, HoldsTheEightLevelsInPlayOrderWithEmptyBoards)
{
    // Building the catalogue prints nothing.
    testing::StdoutCapture capture;
    const LevelCatalogue catalogue = buildLevelCatalogue();
    EXPECT_EQ(capture.text(), "");

    // levelCount is asserted first, because other code sizes arrays by it.
    ASSERT_EQ(levelCount, 8);
    ASSERT_EQ(catalogue.size(), expectedLevels().size());
    for (std::size_t position = 0; position < catalogue.size(); ++position) {
        SCOPED_TRACE(position);
        const Level& level = catalogue[position];
        const LevelRow& expected = expectedLevels()[position];
        EXPECT_EQ(std::string(level.name), expected.name);
        // Every board starts entirely Empty, with as many cells as the expected count.
        EXPECT_EQ(testing::cellsOf(level.board), testing::Cells(expected.cells, Empty));
        EXPECT_EQ(std::vector<Goal>(level.goals.begin(), level.goals.end()), expected.goals);
    }
}

// Each build gets fresh board buffers, so painting one catalogue never shows in another.
TEST(LevelCatalogue, EachBuildMakesBoardsOfItsOwn)
{
    const LevelCatalogue first = buildLevelCatalogue();
    const LevelCatalogue second = buildLevelCatalogue();
    for (std::size_t position = 0; position < first.size(); ++position) {
        EXPECT_NE(first[position].board.get(), second[position].board.get());
    }
}

TEST(GameState, StartsWithRedOnTheTopLeftCellOfTheFirstLevel)
{
    // Colour 1 is the Red primary at the bottom of the wheel chain, hovering column 0 and row 0 of
    // level 0.
    EXPECT_EQ(initialGameState, (GameState{1, 0, 0, 0}));
}

}  // namespace
}  // namespace kalvor
