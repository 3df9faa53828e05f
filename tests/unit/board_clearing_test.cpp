// The s key empties the board of the level in play; every other key does nothing.
#include <gtest/gtest.h>

#include <utility>

#include "board_helpers.hpp"
#include "game/color_mask.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "rules/board_clearing.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

using testing::Cells;
using testing::cellsWithCounts;

// Key codes and modifier bits as the video library reports them.
constexpr std::int32_t keyS = 's';
// Each case pairs a key code (sym) with a scancode. The scancode names the key's physical place,
// so a layout case can give s from the q key, or o from the s key.
constexpr std::int32_t keyCapitalS = 'S';
constexpr std::int32_t keyQ = 'q';
constexpr std::int32_t keyEscape = 27;
constexpr std::int32_t keyO = 'o';
constexpr std::int32_t scancodeS = 22;
constexpr std::int32_t scancodeQ = 20;
constexpr std::int32_t scancodeEscape = 41;
constexpr std::uint16_t modLeftShift = 0x0001;
constexpr std::uint16_t modLeftCtrl = 0x0040;
constexpr std::uint16_t modLeftAlt = 0x0100;
constexpr std::uint16_t modCapsLock = 0x2000;

// Builds a pressed key-down view. A nonzero repeat marks the auto-repeated presses sent while a
// key is held.
KeyboardView keyDown(std::int32_t sym, std::int32_t scancode, std::uint16_t mod = 0, std::uint8_t repeat = 0)
{
    KeyboardView key{};
    key.type = keyDownEventType;
    key.state = 1;
    key.repeat = repeat;
    key.keysym.scancode = scancode;
    key.keysym.sym = sym;
    key.keysym.mod = mod;
    return key;
}

// The board is expected to come back with board.cells.size() Empty cells, so each case's cell
// count sets the expected length.
struct BoardCase {
    const char* what;
    std::int32_t levelIndex;
    Cells cells;
};

// The cases cover an all-Empty board, a partly painted one (cellsWithCounts(25, ...) gives 4
// Yellow, 3 Red, 1 Gray, then 17 Empty) and fully painted ones. The s key must empty all of them
// alike.
const BoardCase boards[] = {
    {"empty board", 0, Cells(36, Empty)},
    {"painted board", 2, cellsWithCounts(25, {{Yellow, 4}, {Red, 3}, {Gray, 1}})},
    {"cleared board", 3, Cells(9, Gray)},
    {"cleared seven-by-seven board", 4,
     cellsWithCounts(49, {{Red, 9}, {Green, 4}, {Blue, 4}, {Cyan, 6}, {Purple, 6}, {Yellow, 6}, {Gray, 6}})},
};

// Every entry has sym s, whatever the modifiers, repeat flag or scancode. Each one must clear the
// board, so none of those fields may block it.
const KeyboardView sKeys[] = {
    keyDown(keyS, scancodeS),
    keyDown(keyS, scancodeS, modLeftShift),
    keyDown(keyS, scancodeS, modLeftCtrl | modLeftAlt),
    keyDown(keyS, scancodeS, modCapsLock),
    keyDown(keyS, scancodeS, 0, 1),
    // Another layout: the key at the place of q gives s.
    keyDown(keyS, scancodeQ),
};

// Runs 4 boards times 6 keys, 24 runs in all.
TEST(KeyS, EmptiesTheBoardInPlayWithANewBufferWhateverModifiersOrRepeat)
{
    for (const BoardCase& board : boards) {
        for (const KeyboardView& key : sKeys) {
            SCOPED_TRACE(::testing::Message() << board.what << ", mod " << key.keysym.mod << ", repeat "
                                              << int{key.repeat} << ", scancode " << key.keysym.scancode);
            // The catalogue is moved into handleKeyDown, so each run builds its own.
            LevelCatalogue catalogue = testing::withBoard(buildLevelCatalogue(), board.levelIndex, board.cells);
            const auto before = testing::boardAddresses(catalogue);
            const auto level = static_cast<std::size_t>(board.levelIndex);
            // Clearing must return this state unchanged: only the board of the level in play
            // changes.
            const GameState state{Green, 3, -1, board.levelIndex};

            // Clearing must print no trace line. text() ends the capture before the checks below.
            testing::StdoutCapture capture;
            const PlayState after = handleKeyDown(key, state, std::move(catalogue));
            EXPECT_EQ(capture.text(), "");

            EXPECT_EQ(after.gameState, state);
            EXPECT_EQ(testing::cellsOf(after.levelCatalogue[level].board), Cells(board.cells.size(), Empty));
            EXPECT_FALSE(isLevelCleared(after.levelCatalogue[level]));
            // The cleared level gets a new buffer; every other level keeps its old buffer at the
            // same address.
            testing::expectOnlyBoardReplaced(before, after.levelCatalogue, level);
        }
    }
}

TEST(KeyS, HeldDownEmptiesAgainWithEachRepeat)
{
    // Level 1's board starts as 16 Blue cells. Press 0 is the first press; presses 1 and 2 are
    // repeats.
    PlayState play{GameState{Red, 0, 0, 1}, testing::withBoard(buildLevelCatalogue(), 1, Cells(16, Blue))};
    for (int press = 0; press < 3; ++press) {
        // Later presses find the board already Empty. A new buffer is still expected each time, so
        // a repeat is never skipped.
        const std::uint64_t* before = play.levelCatalogue[1].board.get();
        // The catalogue is moved back into play on each press, the way the frame loop threads it.
        play = handleKeyDown(keyDown(keyS, scancodeS, 0, press == 0 ? 0 : 1), play.gameState,
                             std::move(play.levelCatalogue));
        EXPECT_NE(play.levelCatalogue[1].board.get(), before);
        EXPECT_EQ(testing::cellsOf(play.levelCatalogue[1].board), Cells(16, Empty));
    }
}

TEST(OtherKeys, ChangeNothing)
{
    // Neither a capital S, nor an o on the s scancode, nor sym 0 clears anything, so the scancode
    // alone never clears the board.
    const KeyboardView otherKeys[] = {
        keyDown(keyQ, scancodeQ),
        keyDown(keyEscape, scancodeEscape),
        keyDown(keyCapitalS, scancodeS, modLeftShift),
        // Another layout: the key at the place of s gives o.
        keyDown(keyO, scancodeS),
        keyDown(0, scancodeS),
    };
    for (const KeyboardView& key : otherKeys) {
        SCOPED_TRACE(key.keysym.sym);
        // 9 Yellow plus 16 Red fill all 25 cells.
        const Cells painted = cellsWithCounts(25, {{Yellow, 9}, {Red, 16}});
        LevelCatalogue catalogue = testing::withBoard(buildLevelCatalogue(), 2, painted);
        const auto before = testing::boardAddresses(catalogue);
        const GameState state{Blue, 1, 2, 2};

        testing::StdoutCapture capture;
        const PlayState after = handleKeyDown(key, state, std::move(catalogue));
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(after.gameState, state);
        // Unchanged addresses show the board was neither copied nor replaced.
        EXPECT_EQ(testing::boardAddresses(after.levelCatalogue), before);
        EXPECT_EQ(testing::cellsOf(after.levelCatalogue[2].board), painted);
    }
}

// Calls clearBoard directly on each level, with its board filled with Cyan to the length
// buildLevelCatalogue gives it.
TEST(ClearBoard, KeepsTheLengthOfEveryBoardOfTheCatalogue)
{
    const LevelCatalogue built = buildLevelCatalogue();
    for (std::int32_t index = 0; index < levelCount; ++index) {
        const std::uint64_t cellCount = bufferLength(built[static_cast<std::size_t>(index)].board.get());
        const LevelCatalogue cleared =
            clearBoard(testing::withBoard(buildLevelCatalogue(), index, Cells(cellCount, Cyan)), index);
        // Streaming index names the level that failed.
        EXPECT_EQ(testing::cellsOf(cleared[static_cast<std::size_t>(index)].board), Cells(cellCount, Empty))
            << index;
    }
}

}  // namespace
}  // namespace kalvor
