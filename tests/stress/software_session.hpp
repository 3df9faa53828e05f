// The real frame loop on a software renderer, fed scripted events through SDL's own queue.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "game/frame_loop.hpp"
#include "game/level_catalogue.hpp"
#include "game/startup.hpp"
#include "render/frame_geometry.hpp"
#include "runtime/sdl_owners.hpp"
#include "software_game.hpp"
#include "stdout_capture.hpp"
#include "stroke_script.hpp"

namespace kalvor::stress {

using testing::openSoftwareGame;
using testing::SoftwareGame;

inline SDL_Event sdlEventOf(const ScriptedEvent& scripted)
{
    SDL_Event event{};
    event.type = scripted.type;
    switch (scripted.type) {
    case SDL_MOUSEWHEEL:
        event.wheel.y = scripted.first;
        event.wheel.preciseY = static_cast<float>(scripted.first);
        break;
    case SDL_MOUSEMOTION:
        event.motion.x = scripted.first;
        event.motion.y = scripted.second;
        break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEBUTTONDOWN:
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = 1;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key.keysym.sym = scripted.first;
        break;
    default:
        break;
    }
    return event;
}

// Events that a restless player sends between strokes: wheel turns, pointer
// motion over the window, releases that paint, key presses and events the
// game does not handle. They never include s, so they never undo a solution.
inline void appendNoise(std::vector<ScriptedEvent>& events, std::mt19937& random, std::size_t count)
{
    constexpr std::int32_t otherKeys[] = {'a', 'q', SDLK_ESCAPE, SDLK_SPACE, SDLK_LSHIFT};
    for (std::size_t i = 0; i < count; ++i) {
        switch (random() % 6) {
        case 0:
            events.push_back({SDL_MOUSEWHEEL, random() % 2 == 0 ? wheelUp : wheelDown, 0});
            break;
        case 1:
            events.push_back({SDL_MOUSEMOTION, static_cast<std::int32_t>(random() % windowWidth),
                              static_cast<std::int32_t>(random() % windowHeight)});
            break;
        case 2:
            events.push_back({SDL_MOUSEBUTTONUP, 0, 0});
            break;
        case 3:
            events.push_back({SDL_KEYDOWN, otherKeys[random() % std::size(otherKeys)], 0});
            break;
        case 4:
            events.push_back({SDL_KEYUP, 's', 0});
            break;
        default:
            events.push_back({SDL_MOUSEBUTTONDOWN, 0, 0});
            break;
        }
    }
}

// From a level frame of `firstLevel`: noise and the known solution of each
// level before `endLevel`, then noise on the screen reached (the final screen
// when endLevel is levelCount).
inline std::vector<ScriptedEvent> playScript(std::int32_t firstLevel, std::int32_t endLevel,
                                             std::size_t noisePerScreen, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<ScriptedEvent> events;
    for (std::int32_t level = firstLevel; level < endLevel; ++level) {
        appendNoise(events, random, noisePerScreen);
        // Two turns down always reach red, whatever the noise chose.
        events.push_back({SDL_MOUSEWHEEL, wheelDown, 0});
        events.push_back({SDL_MOUSEWHEEL, wheelDown, 0});
        std::int32_t color = Red;
        appendLevelSolution(events, level, color);
    }
    appendNoise(events, random, noisePerScreen);
    return events;
}

// Pushes the events and a quit into SDL's queue and runs the real frame loop
// until the quit: one frame for every event, and one before the quit.
inline LoopEnd runScript(SoftwareGame& game, std::span<const ScriptedEvent> events)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const ScriptedEvent& scripted : events) {
        SDL_Event event = sdlEventOf(scripted);
        SDL_PushEvent(&event);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return runFrameLoop(game.renderContext, game.play);
}

}  // namespace kalvor::stress
