// A button release paints the 3x3 brush with every cell traced, or advances a cleared level.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "board_helpers.hpp"
#include "game/color_mask.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "rules/button_release.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

using testing::Cells;

// One brush placement on an empty board: where labels the failure trace, the hover column and row
// may lie off the board, and painted holds the cell indices (row times side plus column) expected
// to turn Blue.
struct BrushCase {
    const char* where;
    std::int32_t levelIndex;
    std::int32_t hoverCol;
    std::int32_t hoverRow;
    std::set<std::size_t> painted;
};

class BrushOnEmptyBoard : public ::testing::TestWithParam<BrushCase> {};

// The brush covers hover column and row plus or minus one, clipped to the board, so the top-left
// corner on the 5x5 level 2 paints only cells 0, 1, 5 and 6.
TEST_P(BrushOnEmptyBoard, PaintsExactlyTheCellsUnderItAndTracesEveryCell)
{
    const BrushCase& brush = GetParam();
    SCOPED_TRACE(brush.where);
    LevelCatalogue catalogue = buildLevelCatalogue();
    // Board addresses are recorded before the catalogue is moved into the release, because the
    // catalogue cannot be read after the move.
    const auto before = testing::boardAddresses(catalogue);
    const auto level = static_cast<std::size_t>(brush.levelIndex);
    const std::size_t cellCount = bufferLength(catalogue[level].board.get());
    const GameState state{Blue, brush.hoverCol, brush.hoverRow, brush.levelIndex};

    testing::StdoutCapture capture;
    // levelCleared is false, so this release paints and does not advance.
    const PlayState after = handleButtonRelease(state, std::move(catalogue), false);
    // The text is read while the capture is still alive.
    const std::string trace = capture.text();

    Cells expected(cellCount, Empty);
    for (const std::size_t cell : brush.painted) {
        expected[cell] = Blue;
    }
    EXPECT_EQ(after.gameState, state);
    EXPECT_EQ(testing::cellsOf(after.levelCatalogue[level].board), expected);
    // The trace holds one line for every cell of the board, painted or not, and not just one line
    // for each cell that changed.
    EXPECT_EQ(trace, testing::traceLinesOf(expected));
    // Even a release that changes no cell stores a new board.
    testing::expectOnlyBoardReplaced(before, after.levelCatalogue, level);
}

// The expected cells come from clipping the brush rows and columns. Column -1 at row 2 keeps only
// column 0 in rows 1 to 3, so cells 5, 10 and 15 are painted. The INT_MIN and INT_MAX hovers must
// paint nothing, which shows that the neighbour arithmetic does not wrap onto the board.
INSTANTIATE_TEST_SUITE_P(
    Positions, BrushOnEmptyBoard,
    ::testing::Values(
        BrushCase{"before any motion: top-left corner", 2, 0, 0, {0, 1, 5, 6}},
        BrushCase{"bottom-right corner", 2, 4, 4, {18, 19, 23, 24}},
        BrushCase{"top edge", 2, 2, 0, {1, 2, 3, 6, 7, 8}},
        BrushCase{"left edge", 2, 0, 2, {5, 6, 10, 11, 15, 16}},
        BrushCase{"middle", 2, 2, 2, {6, 7, 8, 11, 12, 13, 16, 17, 18}},
        BrushCase{"last column: no wrap into the next row", 2, 4, 1, {3, 4, 8, 9, 13, 14}},
        BrushCase{"column -1: column 0 only", 2, -1, 2, {5, 10, 15}},
        BrushCase{"column -1, row -1: the top-left cell alone", 2, -1, -1, {0}},
        BrushCase{"column -2: nothing", 2, -2, 0, {}},
        BrushCase{"one past the last row", 2, 1, 5, {20, 21, 22}},
        BrushCase{"far right of the board", 2, 10, 2, {}},
        BrushCase{"pointer at the window corner", 2, 21, 15, {}},
        BrushCase{"extreme hover cells", 2, INT_MIN, INT_MAX, {}},
        BrushCase{"extreme hover cells, other way", 2, INT_MAX, INT_MIN, {}},
        BrushCase{"3x3 board, centre: every cell", 3, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        BrushCase{"4x4 board", 1, 1, 2, {4, 5, 6, 8, 9, 10, 12, 13, 14}},
        BrushCase{"6x6 board, bottom-right corner", 0, 5, 5, {28, 29, 34, 35}},
        BrushCase{"7x7 board, last column", 4, 6, 3, {19, 20, 26, 27, 33, 34}}));

// A primary colour and the nine cells the whole-board brush must leave behind.
struct MixCase {
    std::int32_t selectedColor;
    Cells after;
};

class Mixing : public ::testing::TestWithParam<MixCase> {};

// Every value a cell can hold, under a brush that covers the whole 3x3 board.
const Cells everyValue{Empty, Red, Green, Yellow, Blue, Purple, Cyan, Gray, Red};

// Each expected cell is the old value with the primary added. A cell that already holds the
// primary stays as it is, and Red on Cyan or Blue on Yellow gives Gray.
TEST_P(Mixing, AddsThePrimaryToEveryCellUnderTheBrush)
{
    const auto& [color, after] = GetParam();
    LevelCatalogue catalogue = testing::withBoard(buildLevelCatalogue(), 3, everyValue);
    testing::StdoutCapture capture;
    // Hover (1, 1) on the 3x3 level 3 puts all nine cells under the brush.
    const PlayState played = handleButtonRelease(GameState{color, 1, 1, 3}, std::move(catalogue), false);
    EXPECT_EQ(capture.text(), testing::traceLinesOf(after));
    EXPECT_EQ(testing::cellsOf(played.levelCatalogue[3].board), after);
}

INSTANTIATE_TEST_SUITE_P(
    Primaries, Mixing,
    ::testing::Values(MixCase{Red, {Red, Red, Yellow, Yellow, Purple, Purple, Gray, Gray, Red}},
                      MixCase{Green, {Green, Yellow, Green, Yellow, Cyan, Gray, Cyan, Gray, Yellow}},
                      MixCase{Blue, {Blue, Purple, Cyan, Gray, Blue, Purple, Cyan, Gray, Purple}}));

// paintBoard returns a fresh buffer and leaves the one it was given as it was. The capture keeps
// its trace out of the test output.
TEST(PaintBoard, LeavesTheGivenBoardAsItWas)
{
    const OwnedBuffer board = testing::boardOf(everyValue);
    testing::StdoutCapture capture;
    const OwnedBuffer painted = paintBoard(board, GameState{Blue, 1, 1, 3});
    EXPECT_NE(painted.get(), board.get());
    EXPECT_EQ(testing::cellsOf(board), everyValue);
}

// Red at (0, 0) on the 3x3 board paints only the 2x2 block of cells 0, 1, 3 and 4. Each cell is
// traced in index order as set: index = value.
TEST(ButtonRelease, FirstStrokeOnFadesToGrayTracesTheTopLeftBlock)
{
    testing::StdoutCapture capture;
    const PlayState played = handleButtonRelease(GameState{Red, 0, 0, 3}, buildLevelCatalogue(), false);
    EXPECT_EQ(capture.text(),
              "set: 0 = 1\nset: 1 = 1\nset: 2 = 0\nset: 3 = 1\nset: 4 = 1\nset: 5 = 0\nset: 6 = 0\nset: 7 = 0\n"
              "set: 8 = 0\n");
    EXPECT_EQ(testing::cellsOf(played.levelCatalogue[3].board), (Cells{1, 1, 0, 1, 1, 0, 0, 0, 0}));
}

// Three strokes on the centre of the 3x3 level turn it gray; the release after
// the frame that shows it cleared moves on without painting.
TEST(ButtonRelease, ThreeStrokesClearFadesToGrayAndTheFourthAdvances)
{
    PlayState play{GameState{Red, 1, 1, 3}, buildLevelCatalogue()};
    // Each pair is a primary and the value every cell holds after that stroke: Red, then Yellow,
    // then Gray.
    const std::pair<std::int32_t, std::int32_t> strokes[] = {{Red, Red}, {Green, Yellow}, {Blue, Gray}};
    for (const auto& [color, cellsAfter] : strokes) {
        play.gameState.selectedColor = color;
        // Before each stroke the cleared verdict is taken from the board, as a frame would take
        // it, and the stroke is only valid while it is false.
        const bool levelCleared = isLevelCleared(play.levelCatalogue[3]);
        EXPECT_FALSE(levelCleared) << color;
        testing::StdoutCapture capture;
        play = handleButtonRelease(play.gameState, std::move(play.levelCatalogue), levelCleared);
        EXPECT_EQ(capture.text(), testing::traceLinesOf(Cells(9, static_cast<std::uint8_t>(cellsAfter))));
        EXPECT_EQ(play.gameState.levelIndex, 3);
    }

    const bool levelCleared = isLevelCleared(play.levelCatalogue[3]);
    ASSERT_TRUE(levelCleared);
    const auto before = testing::boardAddresses(play.levelCatalogue);
    testing::StdoutCapture capture;
    play = handleButtonRelease(play.gameState, std::move(play.levelCatalogue), levelCleared);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(play.gameState, (GameState{Blue, 1, 1, 4}));
    // Identical addresses show that the advancing release stored no new board.
    EXPECT_EQ(testing::boardAddresses(play.levelCatalogue), before);
    EXPECT_EQ(testing::cellsOf(play.levelCatalogue[3].board), Cells(9, Gray));
    EXPECT_EQ(testing::cellsOf(play.levelCatalogue[4].board), Cells(49, Empty));
}

// Level 0 is still empty here, yet a true verdict alone sends play on to level 1.
TEST(ButtonRelease, OnAClearedLevelAdvancesEvenWhenTheBoardWouldPaint)
{
    // levelCleared is the frame's verdict; the release does not look at the board again.
    testing::StdoutCapture capture;
    const PlayState played = handleButtonRelease(GameState{Green, 2, 2, 0}, buildLevelCatalogue(), true);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(played.gameState, (GameState{Green, 2, 2, 1}));
    EXPECT_EQ(testing::cellsOf(played.levelCatalogue[0].board), Cells(36, Empty));
}

// Only levelIndex rises by one. Negative or off-board hover values are kept, and level 7 moves on
// to 8, one past the last level.
TEST(AdvanceLevel, RaisesTheLevelIndexAndKeepsColourAndHover)
{
    const std::pair<GameState, GameState> cases[] = {
        {{Red, 0, 0, 0}, {Red, 0, 0, 1}},
        {{Blue, -2, 15, 3}, {Blue, -2, 15, 4}},
        {{Green, 21, -1, 7}, {Green, 21, -1, 8}},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(advanceLevel(before), after);
    }
}

}  // namespace
}  // namespace kalvor
