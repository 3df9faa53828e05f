// Known ways to clear every level, written out as the events a player would send.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/color_mask.hpp"
#include "game/level.hpp"
#include "rules/layout_constants.hpp"
#include "runtime/event_views.hpp"

namespace kalvor::stress {

// One painting release: the brush centred on (hoverCol, hoverRow), in color.
struct Stroke {
    std::int32_t hoverCol;
    std::int32_t hoverRow;
    std::int32_t color;
};

// Painting only adds colour, so the strokes of a level may come in any order;
// each list, painted on the empty board, meets every goal of its level exactly.
inline constexpr Stroke level0Strokes[] = {
    {-1, 0, Green}, {-1, 1, Green}, {1, 1, Green}, {2, 4, Blue}, {4, 0, Red}, {4, 1, Red}, {5, 0, Red},
};
inline constexpr Stroke level1Strokes[] = {{0, 1, Green}, {2, 0, Red}, {3, 3, Blue}};
inline constexpr Stroke level2Strokes[] = {
    {-1, -1, Green}, {0, -1, Red}, {0, 5, Green}, {1, 1, Red},   {1, 4, Red},
    {3, 0, Green},   {4, 0, Red},  {4, 3, Red},   {5, -1, Green},
};
inline constexpr Stroke level3Strokes[] = {{1, 1, Red}, {1, 1, Green}, {1, 1, Blue}};
inline constexpr Stroke level4Strokes[] = {
    {-1, 3, Green}, {-1, 3, Blue}, {-1, 4, Green}, {-1, 5, Red},   {-1, 6, Red},   {-1, 7, Green},
    {0, -1, Red},   {0, -1, Green}, {0, -1, Blue}, {0, 6, Red},    {1, -1, Red},   {1, -1, Blue},
    {1, 1, Red},    {1, 2, Red},    {3, 0, Red},   {3, 0, Blue},   {3, 1, Red},    {4, 0, Red},
    {4, 1, Red},    {4, 3, Green},  {4, 5, Blue},  {4, 7, Blue},   {6, -1, Green}, {6, 6, Green},
    {6, 7, Green},  {6, 7, Blue},   {7, -1, Red},  {7, -1, Green}, {7, -1, Blue},  {7, 6, Green},
};
inline constexpr Stroke level5Strokes[] = {
    {-1, 1, Red}, {-1, 1, Blue}, {-1, 2, Blue}, {-1, 5, Red}, {-1, 5, Green}, {0, 2, Blue}, {1, 3, Green},
    {2, -1, Blue}, {2, 0, Blue}, {3, -1, Blue}, {3, 4, Red},  {4, -1, Red},   {5, -1, Red}, {5, 0, Red},
};
inline constexpr Stroke level6Strokes[] = {
    {-1, -1, Blue}, {-1, 0, Green}, {-1, 0, Blue}, {-1, 1, Blue}, {0, 1, Blue},  {0, 3, Blue},
    {0, 5, Green},  {1, 3, Blue},   {1, 4, Green}, {2, 0, Green}, {3, 0, Blue},  {3, 2, Blue},
    {3, 3, Red},    {3, 3, Green},  {4, 3, Blue},  {4, 4, Blue},  {5, -1, Blue}, {5, 3, Green},
};
inline constexpr Stroke level7Strokes[] = {
    {-1, 2, Blue}, {-1, 3, Red}, {-1, 5, Red}, {0, 0, Red},   {0, 1, Blue},  {0, 4, Red},  {0, 4, Blue},
    {0, 5, Red},   {1, -1, Blue}, {1, 0, Red}, {1, 0, Blue},  {1, 4, Red},   {1, 4, Blue}, {2, -1, Blue},
    {2, 2, Red},   {2, 3, Red},  {2, 4, Red},  {2, 5, Blue},  {3, 2, Red},   {4, 0, Blue}, {4, 2, Blue},
    {5, -1, Green}, {5, 0, Blue}, {5, 2, Red}, {5, 2, Blue},  {5, 4, Green},
};

inline constexpr std::array<std::span<const Stroke>, levelCount> levelSolutions{
    level0Strokes, level1Strokes, level2Strokes, level3Strokes,
    level4Strokes, level5Strokes, level6Strokes, level7Strokes,
};

// An event as the stress tests script it; each test turns it into its own form.
struct ScriptedEvent {
    std::uint32_t type;
    std::int32_t first;   // wheel y, motion x or key code
    std::int32_t second;  // motion y
};

// The pointer position whose hover cell is `cell` on both axes' grid.
constexpr std::int32_t pointerAt(std::int32_t cell)
{
    return boardOrigin + cellPitch * cell;
}

inline constexpr std::int32_t wheelUp = 1;
inline constexpr std::int32_t wheelDown = -1;

// Wheel turns that take the chosen primary from `from` to `to`.
inline void appendColorSteps(std::vector<ScriptedEvent>& events, std::int32_t from, std::int32_t to)
{
    while (from < to) {
        events.push_back({mouseWheelEventType, wheelUp, 0});
        from *= 2;
    }
    while (from > to) {
        events.push_back({mouseWheelEventType, wheelDown, 0});
        from /= 2;
    }
}

// Clears the level in play with s, paints its solution and releases once more
// to advance: played from a level frame, it moves the game one level on.
// `selectedColor` is the colour chosen when the script starts; it is updated.
inline void appendLevelSolution(std::vector<ScriptedEvent>& events, std::int32_t levelIndex,
                                std::int32_t& selectedColor)
{
    events.push_back({keyDownEventType, keyCodeS, 0});
    for (const Stroke& stroke : levelSolutions[static_cast<std::size_t>(levelIndex)]) {
        events.push_back({mouseMotionEventType, pointerAt(stroke.hoverCol), pointerAt(stroke.hoverRow)});
        appendColorSteps(events, selectedColor, stroke.color);
        selectedColor = stroke.color;
        events.push_back({mouseButtonUpEventType, 0, 0});
    }
    events.push_back({mouseButtonUpEventType, 0, 0});
}

}  // namespace kalvor::stress
