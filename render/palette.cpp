// The fixed map from a cell colour to the colour it is drawn in.
#include "render/palette.hpp"

#include <array>

namespace kalvor {

namespace {

constexpr Rgb black{0, 0, 0};
constexpr std::array<Rgb, 8> palette{{
    black,           // Empty
    {162, 38, 51},   // Red
    {62, 137, 72},   // Green
    {254, 174, 52},  // Yellow
    {18, 78, 137},   // Blue
    {104, 56, 108},  // Purple
    {44, 232, 245},  // Cyan
    {139, 155, 180}, // Gray
}};

}  // namespace

Rgb paletteColor(std::int32_t colorMask)
{
    if (colorMask < 0 || colorMask >= static_cast<std::int32_t>(palette.size())) {
        return black;
    }
    return palette[static_cast<std::size_t>(colorMask)];
}

}  // namespace kalvor
