// Geometry, colours and counter texts of a frame, computed without SDL.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "render/frame_geometry.hpp"
#include "render/goal_text.hpp"
#include "render/palette.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// Expected panel geometry for one board side; each cell is 32 pixels square.
struct PanelCase {
    std::int32_t side;
    std::int32_t origin;
    std::int32_t size;
    std::int32_t lastPixel;      // right and bottom edge of the panel, inclusive
    std::int32_t firstCellAt;    // x and y of cell 0
    std::int32_t lastCellAt;     // x and y of the last cell
};

// Worked example for side 3: three cells of 32 plus two 1-pixel gaps make 98, and 4 pixels of
// margin on each side make 106. The first cell sits at 91+4=95 and the last at 95+2*33=161.
constexpr PanelCase panelCases[] = {
    {3, 91, 106, 196, 95, 161},
    {4, 91, 139, 229, 95, 194},
    {5, 90, 172, 261, 94, 226},
    {6, 90, 205, 294, 94, 259},
    {7, 89, 238, 326, 93, 291},
};

TEST(BoardGeometry, PanelAndCellsForEveryBoardSide)
{
    for (const PanelCase& c : panelCases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        EXPECT_EQ(panelOrigin(c.side), c.origin);
        EXPECT_EQ(panelSize(c.side), c.size);
        EXPECT_EQ(c.origin + c.size - 1, c.lastPixel);
        EXPECT_EQ(boardPanelFill(c.side), (Fill{{c.origin, c.origin, c.size, c.size}, {255, 255, 255, 255}}));
        // The first cell sits 4 pixels inside the panel's top-left corner.
        EXPECT_EQ(cellRect(c.side, 0), (Rect{c.firstCellAt, c.firstCellAt, 32, 32}));
        EXPECT_EQ(cellRect(c.side, c.side * c.side - 1), (Rect{c.lastCellAt, c.lastCellAt, 32, 32}));
    }
}

TEST(BoardGeometry, CellsLieRowByRowWithOneWhitePixelBetweenNeighbours)
{
    // Level 0's board (side 6): cell 8 is column 2 of row 1, cell 35 the last.
    EXPECT_EQ(cellRect(6, 8), (Rect{160, 127, 32, 32}));
    EXPECT_EQ(cellRect(6, 35), (Rect{259, 259, 32, 32}));
    // Level 4's board (side 7): cell 48 is the last one.
    EXPECT_EQ(cellRect(7, 48), (Rect{291, 291, 32, 32}));
    // For every side from 3 to 7: 1-pixel gaps between neighbours and a 4-pixel margin after the
    // last cell.
    for (std::int32_t side = 3; side <= 7; ++side) {
        const Rect first = cellRect(side, 0);
        const Rect right = cellRect(side, 1);
        const Rect below = cellRect(side, side);
        EXPECT_EQ(right.x - (first.x + first.w), 1) << "side " << side;
        EXPECT_EQ(below.y - (first.y + first.h), 1) << "side " << side;
        const Rect last = cellRect(side, side * side - 1);
        // The panel's end is one past its last pixel.
        const std::int32_t panelEnd = panelOrigin(side) + panelSize(side);
        EXPECT_EQ(panelEnd - (last.x + last.w), 4) << "side " << side;
        EXPECT_EQ(panelEnd - (last.y + last.h), 4) << "side " << side;
    }
}

// Indices 0 to 7 map to a fixed colour table.
TEST(Palette, EveryColourAndEveryValueOutsideTheTable)
{
    EXPECT_EQ(paletteColor(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(paletteColor(1), (Rgb{162, 38, 51}));
    EXPECT_EQ(paletteColor(2), (Rgb{62, 137, 72}));
    EXPECT_EQ(paletteColor(3), (Rgb{254, 174, 52}));
    EXPECT_EQ(paletteColor(4), (Rgb{18, 78, 137}));
    EXPECT_EQ(paletteColor(5), (Rgb{104, 56, 108}));
    EXPECT_EQ(paletteColor(6), (Rgb{44, 232, 245}));
    EXPECT_EQ(paletteColor(7), (Rgb{139, 155, 180}));
    // Any value outside 0..7, including negatives and the int extremes, maps to black.
    for (const std::int32_t outside : {8, 9, 127, 255, 256, -1, -128, INT_MIN, INT_MAX}) {
        EXPECT_EQ(paletteColor(outside), (Rgb{0, 0, 0})) << outside;
    }
}

// Which cells of a board of Gray cells are drawn in the selected colour.
struct PreviewCase {
    // The name of the case, shown by SCOPED_TRACE.
    const char* name;
    std::int32_t side;
    GameState gameState;
    bool levelCleared;
    std::set<std::int32_t> previewCells;
};

// The cases show a 3x3 brush centred on column x, row y, with cells off the board dropped. Centre
// (0,0) on side 6 keeps 0, 1, 6 and 7; centre (5,5) on side 5 keeps only 24; and the int extremes
// reach no cell.
const std::vector<PreviewCase>& previewCases()
{
    static const std::vector<PreviewCase> cases{
        {"first frame of level 0", 6, {Red, 0, 0, 0}, false, {0, 1, 6, 7}},
        {"centre of a 5x5", 5, {Green, 2, 2, 2}, false, {6, 7, 8, 11, 12, 13, 16, 17, 18}},
        {"bottom-right corner", 5, {Blue, 4, 4, 2}, false, {18, 19, 23, 24}},
        {"column -1 of a 5x5", 5, {Green, -1, 3, 2}, false, {10, 15, 20}},
        {"column 9 of a 5x5", 5, {Green, 9, 3, 2}, false, {}},
        {"just past the corner", 5, {Green, 5, 5, 2}, false, {24}},
        {"two past the corner", 5, {Green, 6, 6, 2}, false, {}},
        {"far outside", 7, {Green, INT_MIN, INT_MAX, 4}, false, {}},
        {"cleared level shows no brush", 3, {Green, 1, 1, 3}, true, {}},
    };
    return cases;
}

TEST(CellDrawColor, BrushPreviewShowsTheSelectedPrimaryWithoutMixing)
{
    for (const PreviewCase& c : previewCases()) {
        SCOPED_TRACE(c.name);
        for (std::int32_t i = 0; i < c.side * c.side; ++i) {
            // Brush cells take the selected primary as it is; every other cell keeps Gray, (139,
            // 155, 180).
            const Rgb expected = c.previewCells.contains(i) ? paletteColor(c.gameState.selectedColor)
                                                            : Rgb{139, 155, 180};
            EXPECT_EQ(cellDrawColor(c.side, i, Gray, c.gameState, c.levelCleared), expected) << "cell " << i;
        }
    }
}

// Away from the brush, out-of-table cell values draw black, and on a cleared level a cell under
// the brush keeps its own Cyan.
TEST(CellDrawColor, CellsOffTheBrushKeepTheirOwnColourEvenWhenOutOfRange)
{
    const GameState farAway{Blue, 20, 20, 2};
    EXPECT_EQ(cellDrawColor(5, 0, Gray, farAway, false), (Rgb{139, 155, 180}));
    EXPECT_EQ(cellDrawColor(5, 0, Empty, farAway, false), (Rgb{0, 0, 0}));
    EXPECT_EQ(cellDrawColor(5, 0, -1, farAway, false), (Rgb{0, 0, 0}));
    EXPECT_EQ(cellDrawColor(5, 0, 9, farAway, false), (Rgb{0, 0, 0}));
    // Under the brush of a cleared level: still the cell's own colour.
    EXPECT_EQ(cellDrawColor(5, 0, Cyan, GameState{Blue, 0, 0, 2}, true), (Rgb{44, 232, 245}));
}

// Expected HUD positions for one board side.
struct HudCase {
    std::int32_t side;
    std::int32_t hudX;
    std::int32_t goalTextX;
    std::int32_t firstLineTop;
    Point selectedSwatch;
};

// hudX lies 32 pixels past the panel's end: for side 3, 91+106+32 is 229. The goal text starts 44
// further right, and the selected swatch's y equals hudX in each case.
constexpr HudCase hudCases[] = {
    {3, 229, 273, 91, {128, 229}},
    {5, 294, 338, 90, {160, 294}},
    {7, 359, 403, 89, {192, 359}},
};

TEST(HudGeometry, GoalLinesStandRightOfThePanelAndTheSwatchBelowIt)
{
    for (const HudCase& c : hudCases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        EXPECT_EQ(hudX(c.side), c.hudX);
        for (std::int32_t j = 0; j < 7; ++j) {
            // Goal lines step by 36 pixels: a 32-pixel swatch plus a 4-pixel gap.
            const std::int32_t top = c.firstLineTop + 36 * j;
            EXPECT_EQ(goalLineTop(c.side, j), top) << "line " << j;
            EXPECT_EQ(goalSwatchFill(c.side, j, Yellow), (Fill{{c.hudX, top, 32, 32}, {254, 174, 52, 255}}));
            // A text 21 high lands (32-21)/2 = 5 pixels below its line top.
            EXPECT_EQ(placeText(goalTextPlacement(c.side, j), 50, 21), (Point{c.goalTextX, top + 5}));
        }
        EXPECT_EQ(selectedSwatchFill(c.side, Blue),
                  (Fill{{c.selectedSwatch.x, c.selectedSwatch.y, 32, 32}, {18, 78, 137, 255}}));
    }
}

TEST(HudGeometry, SevenGoalLinesOnTheSevenBySevenBoard)
{
    const std::int32_t tops[] = {89, 125, 161, 197, 233, 269, 305};
    for (std::int32_t j = 0; j < 7; ++j) {
        EXPECT_EQ(goalSwatchFill(7, j, Red).rect, (Rect{359, tops[j], 32, 32}));
    }
}

TEST(HudGeometry, SwatchesUseThePaletteAndAreOpaque)
{
    EXPECT_EQ(goalSwatchFill(5, 1, Red).colour, (Rgba{162, 38, 51, 255}));
    // Colour 12 lies outside the table, so its swatch is opaque black.
    EXPECT_EQ(goalSwatchFill(5, 0, 12).colour, (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(selectedSwatchFill(5, Green).colour, (Rgba{62, 137, 72, 255}));
}

struct PlacementCase {
    const char* name;
    TextPlacement placement;
    std::int32_t width;
    std::int32_t height;
    Point expected;
};

TEST(TextPlacement, CornersFollowFromTheRenderedSize)
{
    // The offsets follow (band - size)/2, truncated toward zero. The title's band starts at 32, so
    // a text 35 high gives 32-1=31. Centred in 800x600, width 113 gives 343, width 801 gives 0,
    // and width 803 gives -1.
    const PlacementCase cases[] = {
        {"title 21 high", titlePlacement(), 140, 21, {96, 37}},
        {"title 35 high starts 1 above its band", titlePlacement(), 140, 35, {96, 31}},
        {"title 32 high", titlePlacement(), 140, 32, {96, 32}},
        {"title 20 high", titlePlacement(), 140, 20, {96, 38}},
        {"goal text 21 high on a 5x5", goalTextPlacement(5, 0), 50, 21, {338, 95}},
        {"goal text 35 high on a 5x5", goalTextPlacement(5, 1), 50, 35, {338, 125}},
        {"cleared text 113 x 27", windowCentredPlacement(), 113, 27, {343, 286}},
        {"text 801 wide", windowCentredPlacement(), 801, 27, {0, 286}},
        {"text 803 wide", windowCentredPlacement(), 803, 27, {-1, 286}},
        {"text 603 high", windowCentredPlacement(), 113, 603, {343, -1}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(placeText(c.placement, c.width, c.height), c.expected) << c.name;
    }
}

TEST(Dimming, CoversTheWholeWindowInTranslucentBlack)
{
    // Covers the whole 800x600 window in black at alpha 150.
    EXPECT_EQ(dimmingFill(), (Fill{{0, 0, 800, 600}, {0, 0, 0, 150}}));
}

struct GoalTextCase {
    std::int32_t count;
    std::int32_t target;
    const char* text;
};

// Each number keeps its last two digits with a leading zero: 123 becomes 23, 100 becomes 00 and 7
// becomes 07.
constexpr GoalTextCase goalTextCases[] = {
    {0, 9, "00 / 09"},   {25, 9, "25 / 09"},  {0, 16, "00 / 16"},   {49, 20, "49 / 20"},
    {123, 5, "23 / 05"}, {7, 100, "07 / 00"}, {100, 123, "00 / 23"}, {9, 9, "09 / 09"},
};

// The trace lines the traced store prints for the characters of text.
std::string traceOf(const std::string& text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines += "set: " + std::to_string(i) + " = " + std::to_string(static_cast<int>(text[i])) + "\n";
    }
    return lines;
}

TEST(GoalText, ZeroAgainstNineReadsWithLeadingZerosAndTracesEachCharacter)
{
    kalvor::testing::StdoutCapture capture;
    const OwnedBuffer text = formatGoalText(0, 9);
    // Character codes 48, 32, 47 and 57 are '0', space, '/' and '9'.
    EXPECT_EQ(capture.text(),
              "set: 0 = 48\nset: 1 = 48\nset: 2 = 32\nset: 3 = 47\nset: 4 = 32\nset: 5 = 48\nset: 6 = 57\n");
    // The buffer holds exactly the seven characters, with no terminator counted.
    ASSERT_EQ(bufferLength(text.get()), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bufferData(text.get())), 7), "00 / 09");
}

TEST(GoalText, TwoDigitsOfCountAndTargetWhateverTheirSize)
{
    for (const GoalTextCase& c : goalTextCases) {
        SCOPED_TRACE(c.text);
        kalvor::testing::StdoutCapture capture;
        const OwnedBuffer text = formatGoalText(c.count, c.target);
        // The trace is written while the text is built, one line per stored character.
        EXPECT_EQ(capture.text(), traceOf(c.text));
        ASSERT_EQ(bufferLength(text.get()), 7u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bufferData(text.get())), 7), c.text);
    }
}

}  // namespace
}  // namespace kalvor
