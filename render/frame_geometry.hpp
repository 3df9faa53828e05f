// Where everything of a level frame goes, and in which colour: plain values.
#pragma once

#include <cstdint>

#include "game/game_state.hpp"
#include "render/palette.hpp"

namespace kalvor {

inline constexpr std::int32_t windowWidth = 800;
inline constexpr std::int32_t windowHeight = 600;
inline constexpr std::int32_t panelBorder = 4;
inline constexpr std::int32_t hudGap = 32;             // panel to goal swatches, panel to selected swatch
inline constexpr std::int32_t goalLineSpacing = 36;
inline constexpr std::int32_t goalTextIndent = 44;     // swatch left edge to goal text left edge
inline constexpr std::int32_t titleBandTop = 32;
inline constexpr std::int32_t textBandHeight = 32;
inline constexpr std::uint8_t opaque = 255;
inline constexpr std::uint8_t overlayAlpha = 150;

struct Rect {
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    std::int32_t x;
    std::int32_t y;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One filled rectangle: one colour call followed by one fill.
struct Fill {
    Rect rect;
    Rgba colour;

    friend bool operator==(const Fill&, const Fill&) = default;
};

std::int32_t panelOrigin(std::int32_t side);
std::int32_t panelSize(std::int32_t side);
Fill boardPanelFill(std::int32_t side);
Rect cellRect(std::int32_t side, std::int32_t cellIndex);

// The cell in the chosen primary while it is under the brush and the level is
// not cleared, otherwise in its own colour.
Rgb cellDrawColor(std::int32_t side, std::int32_t cellIndex, std::int32_t cellValue, const GameState& gameState,
                  bool levelCleared);

std::int32_t hudX(std::int32_t side);
std::int32_t goalLineTop(std::int32_t side, std::int32_t goalPosition);
Fill goalSwatchFill(std::int32_t side, std::int32_t goalPosition, std::int32_t colorMask);
Fill selectedSwatchFill(std::int32_t side, std::int32_t selectedColor);
Fill dimmingFill();

// How a text's top-left corner follows from its rendered size.
struct TextPlacement {
    enum class Kind {
        LeftInBand,      // fixed left edge, centred in a band of textBandHeight
        WindowCentred,   // centred in the whole window
    };
    Kind kind;
    std::int32_t left;
    std::int32_t bandTop;
};

TextPlacement goalTextPlacement(std::int32_t side, std::int32_t goalPosition);
TextPlacement titlePlacement();
TextPlacement windowCentredPlacement();
Point placeText(const TextPlacement& placement, std::int32_t width, std::int32_t height);

}  // namespace kalvor
