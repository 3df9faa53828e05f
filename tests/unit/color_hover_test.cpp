// The wheel steps the chosen primary; pointer motion sets the hovered cell.
#include <gtest/gtest.h>

#include <climits>

#include "game/game_state.hpp"
#include "rules/color_choice.hpp"
#include "rules/hover.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// Fields the rules must carry through untouched.
constexpr GameState someState{Red, 5, -3, 6};

// This copies someState with only the colour replaced, so an expected state differs only where the
// rule acts.
GameState withColor(std::int32_t color)
{
    GameState state = someState;
    state.selectedColor = color;
    return state;
}

// A view with every field zero except y.
WheelView wheelWithY(std::int32_t y)
{
    WheelView wheel{};
    wheel.y = y;
    return wheel;
}

struct WheelCase {
    std::int32_t before;
    std::int32_t y;
    std::int32_t after;
};

class WheelStep : public ::testing::TestWithParam<WheelCase> {};

// A positive y moves the colour one step up the chain 1, 2, 4, and a negative y moves it one step
// down. The chain stops at both ends, so 4 with y 1 stays 4. The size of y never matters: 1 with
// INT_MAX gives 2. No step prints anything.
TEST_P(WheelStep, MovesOneStepByTheSignOfYOnly)
{
    const auto [before, y, after] = GetParam();
    testing::StdoutCapture capture;
    EXPECT_EQ(stepSelectedColor(withColor(before), wheelWithY(y)), withColor(after));
    EXPECT_EQ(capture.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelStep,
    ::testing::Values(WheelCase{1, 1, 2}, WheelCase{1, -1, 1}, WheelCase{1, 0, 1}, WheelCase{2, 1, 4},
                      WheelCase{2, -1, 1}, WheelCase{2, 0, 2}, WheelCase{4, 1, 4}, WheelCase{4, -1, 2},
                      WheelCase{4, 0, 4}, WheelCase{4, 3, 4}, WheelCase{1, -7, 1}, WheelCase{2, 5, 4},
                      WheelCase{1, INT_MAX, 2}, WheelCase{4, INT_MIN, 2}, WheelCase{2, INT_MIN, 1}));

// Horizontal amounts, precise amounts, the pointer position and the direction flag are all ignored
// when y is zero.
TEST(WheelStep, ZeroYChangesNothingWhateverTheOtherFieldsHold)
{
    WheelView horizontal = wheelWithY(0);
    horizontal.x = 4;
    horizontal.preciseX = 3.5F;
    WheelView fine = wheelWithY(0);
    fine.preciseY = 0.75F;
    fine.mouseX = 300;
    fine.mouseY = 200;
    WheelView flippedFine = wheelWithY(0);
    flippedFine.direction = 1;
    flippedFine.preciseY = -0.5F;
    for (const WheelView& wheel : {horizontal, fine, flippedFine}) {
        for (const std::int32_t color : {Red, Green, Blue}) {
            EXPECT_EQ(stepSelectedColor(withColor(color), wheel), withColor(color));
        }
    }
}

// A flipped direction with a negative preciseY still steps up, because only the sign of y counts.
TEST(WheelStep, FlippedDirectionIsJudgedByYAsDelivered)
{
    WheelView flipped = wheelWithY(1);
    flipped.direction = 1;
    flipped.preciseY = -1.0F;
    EXPECT_EQ(stepSelectedColor(withColor(Red), flipped), withColor(Green));
}

struct HoverCase {
    std::int32_t coordinate;
    std::int32_t cell;
};

class HoverCell : public ::testing::TestWithParam<HoverCase> {};

// The other axis is held at 100, which maps to cell 0 since (100 - 96) / 33 is 0, so each case
// checks the same mapping on x and then on y.
TEST_P(HoverCell, MapsBothAxesOnTheFixedGrid)
{
    const auto [coordinate, cell] = GetParam();
    MotionView motion{};
    motion.x = coordinate;
    motion.y = 100;  // row 0
    GameState expected = someState;
    expected.hoverCol = cell;
    expected.hoverRow = 0;
    // Examples: 30 gives -66 / 33 = -2, and 799 gives 703 / 33 = 21. The extremes come out as if
    // computed without 32-bit overflow, so INT_MIN - 96 over 33 truncates to -65075264.
    EXPECT_EQ(updateHover(someState, motion), expected);

    motion.x = 100;
    motion.y = coordinate;
    expected.hoverCol = 0;
    expected.hoverRow = cell;
    EXPECT_EQ(updateHover(someState, motion), expected);
}

// The cell is (coordinate - 96) / 33 truncated toward zero, so cell 0 spans 64 to 128.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, HoverCell,
    ::testing::Values(HoverCase{63, -1}, HoverCase{64, 0}, HoverCase{95, 0}, HoverCase{96, 0}, HoverCase{128, 0},
                      HoverCase{129, 1}, HoverCase{161, 1}, HoverCase{162, 2}, HoverCase{31, -1},
                      HoverCase{30, -2}, HoverCase{0, -2}, HoverCase{-2, -2}, HoverCase{-3, -3},
                      HoverCase{426, 10}, HoverCase{599, 15}, HoverCase{799, 21},
                      HoverCase{INT_MIN, -65075264}, HoverCase{INT_MAX, 65075259}));

// Button state, relative motion and the device field are ignored: position 63 on both axes gives
// column -1 and row -1.
TEST(HoverCell, ReadsOnlyThePosition)
{
    MotionView motion{};
    motion.x = 63;
    motion.y = 63;
    motion.state = 1;
    motion.xrel = -40;
    motion.yrel = 1000;
    motion.which = 3;
    EXPECT_EQ(updateHover(someState, motion), (GameState{someState.selectedColor, -1, -1, someState.levelIndex}));
}

}  // namespace
}  // namespace kalvor
