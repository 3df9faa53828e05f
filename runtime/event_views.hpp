// The event record and its four byte-exact views of one video-library event.
#pragma once

#include <cstdint>
#include <cstring>

namespace kalvor {

// Event type numbers of the video library that the game tells apart.
inline constexpr std::uint32_t quitEventType = 0x100;
inline constexpr std::uint32_t keyDownEventType = 0x300;
inline constexpr std::uint32_t mouseMotionEventType = 0x400;
inline constexpr std::uint32_t mouseButtonUpEventType = 0x402;
inline constexpr std::uint32_t mouseWheelEventType = 0x403;

inline constexpr std::int32_t keyCodeS = 's';

// Each view is laid out exactly as the video library's event structure of its
// kind; runtime/event_wait.cpp proves it against the library's own headers.

struct KeysymView {
    std::int32_t scancode;
    std::int32_t sym;
    std::uint16_t mod;
    std::uint32_t unused;
};

struct KeyboardView {
    std::uint32_t type;
    std::uint32_t timestamp;
    std::uint32_t windowID;
    std::uint8_t state;
    std::uint8_t repeat;
    std::uint8_t padding2;
    std::uint8_t padding3;
    KeysymView keysym;
};

struct MotionView {
    std::uint32_t type;
    std::uint32_t timestamp;
    std::uint32_t windowID;
    std::uint32_t which;
    std::uint32_t state;
    std::int32_t x;
    std::int32_t y;
    std::int32_t xrel;
    std::int32_t yrel;
};

struct ButtonView {
    std::uint32_t type;
    std::uint32_t timestamp;
    std::uint32_t windowID;
    std::uint32_t which;
    std::uint8_t button;
    std::uint8_t state;
    std::uint8_t clicks;
    std::uint8_t padding1;
    std::int32_t x;
    std::int32_t y;
};

struct WheelView {
    std::uint32_t type;
    std::uint32_t timestamp;
    std::uint32_t windowID;
    std::uint32_t which;
    std::int32_t x;
    std::int32_t y;
    std::uint32_t direction;
    float preciseX;
    float preciseY;
    std::int32_t mouseX;
    std::int32_t mouseY;
};

static_assert(sizeof(KeyboardView) == 32);
static_assert(sizeof(MotionView) == 36);
static_assert(sizeof(ButtonView) == 28);
static_assert(sizeof(WheelView) == 44);

// What one event wait fills: the type and four views of the same event bytes.
struct EventRecord {
    std::uint32_t type;
    KeyboardView* keyboardView;
    MotionView* motionView;
    ButtonView* buttonView;
    WheelView* wheelView;
};

// Storage for the four views of one wait, zero-filled when value-initialised.
struct EventViews {
    KeyboardView keyboard;
    MotionView motion;
    ButtonView button;
    WheelView wheel;
};

// A fresh record over the given zero-filled views, type 0.
inline EventRecord freshEventRecord(EventViews& views)
{
    std::memset(&views, 0, sizeof views);
    return EventRecord{0, &views.keyboard, &views.motion, &views.button, &views.wheel};
}

}  // namespace kalvor
