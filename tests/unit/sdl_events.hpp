// SDL on its dummy video driver for the duration of a test, and the events the tests push.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "game/event_handling.hpp"
#include "game/level_selection.hpp"
#include "game/play_state.hpp"

namespace kalvor::testing {

class SdlVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Start from an empty queue: only the events a test pushes are waited for.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override { SDL_Quit(); }
};

inline void push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline SDL_Event wheelEvent(std::int32_t y)
{
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    return event;
}

inline SDL_Event motionEvent(std::int32_t x, std::int32_t y)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

inline SDL_Event buttonEvent(Uint32 type, std::int32_t x = 0, std::int32_t y = 0)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONUP ? SDL_RELEASED : SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    return event;
}

inline SDL_Event typedEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// What the frame loop computes before it waits, for the state in play.
inline FrameShown frameShownFor(const PlayState& play)
{
    return frameShownOf(selectLevel(play.levelCatalogue, play.gameState.levelIndex));
}

}  // namespace kalvor::testing
