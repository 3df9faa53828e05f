// Known ways to clear every level, written out as the events a player would send.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/level.hpp"
#include "level_solutions.hpp"
#include "rules/layout_constants.hpp"
#include "runtime/event_views.hpp"

namespace kalvor::stress {

// The known solutions of level_solutions.txt, grouped by level. Painting only
// adds colour, so each list, painted on the empty board, meets every goal of
// its level exactly.
inline const std::array<std::vector<testing::Stroke>, levelCount>& levelSolutions()
{
    static const auto byLevel = [] {
        std::array<std::vector<testing::Stroke>, levelCount> grouped;
        for (const testing::Stroke& stroke : testing::loadLevelSolutions()) {
            grouped.at(static_cast<std::size_t>(stroke.level)).push_back(stroke);
        }
        return grouped;
    }();
    return byLevel;
}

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
    for (const testing::Stroke& stroke : levelSolutions().at(static_cast<std::size_t>(levelIndex))) {
        events.push_back({mouseMotionEventType, pointerAt(stroke.hoverCol), pointerAt(stroke.hoverRow)});
        appendColorSteps(events, selectedColor, stroke.colour);
        selectedColor = stroke.colour;
        events.push_back({mouseButtonUpEventType, 0, 0});
    }
    events.push_back({mouseButtonUpEventType, 0, 0});
}

}  // namespace kalvor::stress
