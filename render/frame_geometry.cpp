// Where everything of a level frame goes, and in which colour: plain values.
#include "render/frame_geometry.hpp"

#include "rules/brush.hpp"
#include "rules/layout_constants.hpp"

namespace kalvor {

namespace {

// Gives a palette colour full alpha so it can be used to fill a rectangle.
Rgba opaqueColour(Rgb rgb)
{
    return Rgba{rgb.red, rgb.green, rgb.blue, opaque};
}

}  // namespace

std::int32_t panelOrigin(std::int32_t side)
{
    // Moves the panel up and left of boardOrigin by half of side + 7, rounded down: for side 10
    // that is 8, so the panel starts at 88.
    return boardOrigin - (side + 7) / 2;
}

std::int32_t panelSize(std::int32_t side)
{
    // Side cells at cellPitch plus 7 pixels: side 10 gives 337.
    return cellPitch * side + 7;
}

Fill boardPanelFill(std::int32_t side)
{
    const std::int32_t origin = panelOrigin(side);
    const std::int32_t size = panelSize(side);
    return Fill{{origin, origin, size, size}, {255, 255, 255, opaque}};
}

Rect cellRect(std::int32_t side, std::int32_t cellIndex)
{
    const std::int32_t first = panelOrigin(side) + panelBorder;
    // Cells are numbered row by row, inside the panel border. On side 10, index 13 is column 3,
    // row 1, so x = 92 + 99 = 191 and y = 92 + 33 = 125. Each cell is cellSize wide, one pixel
    // narrower than the pitch, which leaves a one-pixel gap.
    return Rect{first + cellPitch * (cellIndex % side), first + cellPitch * (cellIndex / side), cellSize, cellSize};
}

Rgb cellDrawColor(std::int32_t side, std::int32_t cellIndex, std::int32_t cellValue, const GameState& gameState,
                  bool levelCleared)
{
    // Column and row come from the index exactly as in cellRect, so the brush test matches the
    // cell that is drawn.
    const bool underBrush =
        isUnderBrush(gameState.hoverCol, gameState.hoverRow, cellIndex % side, cellIndex / side);
    if (underBrush && !levelCleared) {
        return paletteColor(gameState.selectedColor);
    }
    return paletteColor(cellValue);
}

std::int32_t hudX(std::int32_t side)
{
    // Goal lines start hudGap to the right of the panel: 88 + 337 + 32 = 457 for side 10.
    return panelOrigin(side) + panelSize(side) + hudGap;
}

std::int32_t goalLineTop(std::int32_t side, std::int32_t goalPosition)
{
    return panelOrigin(side) + goalLineSpacing * goalPosition;
}

Fill goalSwatchFill(std::int32_t side, std::int32_t goalPosition, std::int32_t colorMask)
{
    return Fill{{hudX(side), goalLineTop(side, goalPosition), cellSize, cellSize}, opaqueColour(paletteColor(colorMask))};
}

Fill selectedSwatchFill(std::int32_t side, std::int32_t selectedColor)
{
    const std::int32_t origin = panelOrigin(side);
    const std::int32_t size = panelSize(side);
    // Centred under the panel: for side 10, x = 88 + (337 - 32) / 2 = 240 and y = 88 + 337 + 32 =
    // 457.
    return Fill{{origin + (size - cellSize) / 2, origin + size + hudGap, cellSize, cellSize},
                opaqueColour(paletteColor(selectedColor))};
}

Fill dimmingFill()
{
    return Fill{{0, 0, windowWidth, windowHeight}, {0, 0, 0, overlayAlpha}};
}

TextPlacement goalTextPlacement(std::int32_t side, std::int32_t goalPosition)
{
    return TextPlacement{TextPlacement::Kind::LeftInBand, hudX(side) + goalTextIndent, goalLineTop(side, goalPosition)};
}

TextPlacement titlePlacement()
{
    return TextPlacement{TextPlacement::Kind::LeftInBand, boardOrigin, titleBandTop};
}

TextPlacement windowCentredPlacement()
{
    return TextPlacement{TextPlacement::Kind::WindowCentred, 0, 0};
}

Point placeText(const TextPlacement& placement, std::int32_t width, std::int32_t height)
{
    // WindowCentred ignores left and bandTop: a 200 by 40 text lands at (300, 280).
    if (placement.kind == TextPlacement::Kind::WindowCentred) {
        return Point{(windowWidth - width) / 2, (windowHeight - height) / 2};
    }
    // The height is centred in textBandHeight: a 20-pixel-high text sits 6 below bandTop, and a
    // text taller than the band gets a negative offset.
    return Point{placement.left, placement.bandTop + (textBandHeight - height) / 2};
}

}  // namespace kalvor
