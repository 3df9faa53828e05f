// Selecting the level in play, counting cells, the board side, the cleared test and board replacement.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "board_helpers.hpp"
#include "game/color_mask.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

using testing::Cells;
using testing::cellsWithCounts;

// Valid indices 0 to 7 give the address of the catalogue entry itself. Anything else gives null,
// including -1 and the int extremes.
TEST(SelectLevel, PicksThePositionOrNoneOutsideTheCatalogue)
{
    const LevelCatalogue catalogue = buildLevelCatalogue();
    for (std::int32_t index = 0; index < levelCount; ++index) {
        EXPECT_EQ(selectLevel(catalogue, index), &catalogue[static_cast<std::size_t>(index)]) << index;
    }
    for (const std::int32_t index : {8, 9, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(selectLevel(catalogue, index), nullptr) << index;
    }
}

// Only exact matches count: Red gives 3 even though Yellow, Purple and Gray also contain red, and
// 8 matches no cell.
TEST(CountCellsOfColor, CountsExactValuesOnly)
{
    const OwnedBuffer board = testing::boardOf(Cells{Empty, Red, Gray, Yellow, Red, Purple, Gray, Gray, Red});
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {Empty, 1}, {Red, 3}, {Green, 0}, {Yellow, 1}, {Blue, 0}, {Purple, 1}, {Cyan, 0}, {Gray, 3}, {8, 0},
    };
    for (const auto& [mask, count] : cases) {
        EXPECT_EQ(countCellsOfColor(board, mask), count) << mask;
    }
}

// Byte 0xFF compares equal to -1 and byte 0x80 to -128, so a mask of 255 matches nothing.
TEST(CountCellsOfColor, ReadsCellsAsSignedBytes)
{
    const OwnedBuffer board = testing::boardOf(Cells{0xFF, 0x80, 0xFF});
    EXPECT_EQ(countCellsOfColor(board, -1), 2);
    EXPECT_EQ(countCellsOfColor(board, 255), 0);
    EXPECT_EQ(countCellsOfColor(board, -128), 1);
}

// The side is the ceiling of the square root of the cell count: 10 gives 4, and 50 gives 8 because
// 7 squared is only 49.
TEST(BoardSide, IsTheSmallestSideWhoseSquareHoldsTheCells)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5}, {25, 5}, {36, 6}, {49, 7}, {50, 8},
    };
    for (const auto& [cells, side] : cases) {
        EXPECT_EQ(boardSide(cells), side) << cells;
    }
}

// A board for one level and whether that board must count as cleared.
struct ClearedCase {
    const char* what;
    std::int32_t levelIndex;
    Cells cells;
    bool cleared;
};

class IsLevelCleared : public ::testing::TestWithParam<ClearedCase> {};

// Every goal's colour must appear exactly its goal count. Spare cells in colours no goal names do
// not matter, and the check prints nothing.
TEST_P(IsLevelCleared, NeedsEveryGoalMetExactly)
{
    const ClearedCase& testCase = GetParam();
    SCOPED_TRACE(testCase.what);
    const LevelCatalogue catalogue =
        testing::withBoard(buildLevelCatalogue(), testCase.levelIndex, testCase.cells);
    testing::StdoutCapture capture;
    EXPECT_EQ(isLevelCleared(catalogue[static_cast<std::size_t>(testCase.levelIndex)]), testCase.cleared);
    EXPECT_EQ(capture.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, IsLevelCleared,
    ::testing::Values(
        ClearedCase{"empty first level", 0, Cells(36, Empty), false},
        ClearedCase{"nine of each primary, the rest empty", 0, cellsWithCounts(36, {{Red, 9}, {Green, 9}, {Blue, 9}}),
                    true},
        ClearedCase{"the spare cells in colours no goal names", 0,
                    cellsWithCounts(36, {{Red, 9}, {Green, 9}, {Blue, 9}, {Gray, 4}, {Yellow, 5}}), true},
        ClearedCase{"one red too many", 0, cellsWithCounts(36, {{Red, 10}, {Green, 9}, {Blue, 9}}), false},
        ClearedCase{"one blue too few", 0, cellsWithCounts(36, {{Red, 9}, {Green, 9}, {Blue, 8}}), false},
        ClearedCase{"yellow before red, both exact", 2, cellsWithCounts(25, {{Yellow, 9}, {Red, 16}}), true},
        ClearedCase{"red met but one yellow too many", 2, cellsWithCounts(25, {{Yellow, 10}, {Red, 15}}), false},
        ClearedCase{"gray does not count for red", 2, cellsWithCounts(25, {{Yellow, 9}, {Red, 15}, {Gray, 1}}),
                    false},
        ClearedCase{"nine gray", 3, Cells(9, Gray), true},
        ClearedCase{"eight gray and a yellow", 3, cellsWithCounts(9, {{Gray, 8}, {Yellow, 1}}), false},
        ClearedCase{"eight gray and an empty cell", 3, cellsWithCounts(9, {{Gray, 8}}), false},
        ClearedCase{"poison river with every goal met", 7,
                    cellsWithCounts(25, {{Purple, 20}, {Green, 1}, {Cyan, 1}, {Blue, 1}, {Red, 1}, {Gray, 1}}), true},
        ClearedCase{"poison river with a purple cell red", 7,
                    cellsWithCounts(25, {{Purple, 19}, {Green, 1}, {Cyan, 1}, {Blue, 1}, {Red, 2}, {Gray, 1}}),
                    false}));

TEST(ReplaceBoard, ReplacesOnlyTheBoardOfTheLevelInPlay)
{
    LevelCatalogue catalogue = buildLevelCatalogue();
    const auto before = testing::boardAddresses(catalogue);
    // The new board is 25 cells of Cyan, and its address is kept before it is moved.
    OwnedBuffer newBoard = testing::boardOf(Cells(25, Cyan));
    const std::uint64_t* newAddress = newBoard.get();

    const LevelCatalogue replaced = replaceBoard(std::move(catalogue), 5, std::move(newBoard));

    const LevelCatalogue fresh = buildLevelCatalogue();
    for (std::size_t position = 0; position < replaced.size(); ++position) {
        SCOPED_TRACE(position);
        // Only position 5 holds the new buffer. Every other board keeps its original address.
        EXPECT_EQ(replaced[position].board.get(), position == 5 ? newAddress : before[position]);
        EXPECT_EQ(replaced[position].name, fresh[position].name);
        // Goals compare equal to a fresh build's by data address, which shows that replacing a
        // board does not copy the goals.
        EXPECT_EQ(replaced[position].goals.data(), fresh[position].goals.data());
        EXPECT_EQ(replaced[position].goals.size(), fresh[position].goals.size());
    }
    EXPECT_EQ(testing::cellsOf(replaced[5].board), Cells(25, Cyan));
}

}  // namespace
}  // namespace kalvor
