// The blocking event wait, and the proof that our views match SDL's events.
#include "runtime/event_wait.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace kalvor {

// Each view must be exactly as large as its SDL event structure, so copying sizeof(view) bytes
// from an SDL_Event covers that whole structure.
static_assert(sizeof(KeyboardView) == sizeof(SDL_KeyboardEvent));
static_assert(sizeof(MotionView) == sizeof(SDL_MouseMotionEvent));
static_assert(sizeof(ButtonView) == sizeof(SDL_MouseButtonEvent));
static_assert(sizeof(WheelView) == sizeof(SDL_MouseWheelEvent));
static_assert(sizeof(KeysymView) == sizeof(SDL_Keysym));
// Every view is copied out of a full SDL_Event, so each view must fit within its 56 bytes; the
// largest view, the wheel, takes 44.
static_assert(sizeof(SDL_Event) == 56);

// A field whose offset differs from SDL's fails the build instead of being read from the wrong
// bytes.
static_assert(offsetof(KeyboardView, type) == offsetof(SDL_KeyboardEvent, type));
static_assert(offsetof(KeyboardView, repeat) == offsetof(SDL_KeyboardEvent, repeat));
static_assert(offsetof(KeyboardView, keysym) == offsetof(SDL_KeyboardEvent, keysym));
static_assert(offsetof(KeysymView, sym) == offsetof(SDL_Keysym, sym));
static_assert(offsetof(KeysymView, mod) == offsetof(SDL_Keysym, mod));
// The key code sits 20 bytes in: 16 bytes of header, then the 4-byte scancode.
static_assert(offsetof(KeyboardView, keysym) + offsetof(KeysymView, sym) == 20);

static_assert(offsetof(MotionView, x) == offsetof(SDL_MouseMotionEvent, x));
static_assert(offsetof(MotionView, y) == offsetof(SDL_MouseMotionEvent, y));
// Pointer x and y lie at 20 and 24, after five 32-bit words.
static_assert(offsetof(MotionView, x) == 20 && offsetof(MotionView, y) == 24);

static_assert(offsetof(ButtonView, button) == offsetof(SDL_MouseButtonEvent, button));
static_assert(offsetof(ButtonView, clicks) == offsetof(SDL_MouseButtonEvent, clicks));
static_assert(offsetof(ButtonView, x) == offsetof(SDL_MouseButtonEvent, x));
static_assert(offsetof(ButtonView, y) == offsetof(SDL_MouseButtonEvent, y));

static_assert(offsetof(WheelView, x) == offsetof(SDL_MouseWheelEvent, x));
static_assert(offsetof(WheelView, y) == offsetof(SDL_MouseWheelEvent, y));
// Wheel y lies after four 32-bit words and the 4-byte x.
static_assert(offsetof(WheelView, y) == 20);
static_assert(offsetof(WheelView, direction) == offsetof(SDL_MouseWheelEvent, direction));
static_assert(offsetof(WheelView, preciseY) == offsetof(SDL_MouseWheelEvent, preciseY));
static_assert(offsetof(WheelView, mouseX) == offsetof(SDL_MouseWheelEvent, mouseX));
static_assert(offsetof(WheelView, mouseY) == offsetof(SDL_MouseWheelEvent, mouseY));

// The event type numbers and the key code used to dispatch events must equal SDL's own values.
static_assert(quitEventType == SDL_QUIT);
static_assert(keyDownEventType == SDL_KEYDOWN);
static_assert(mouseMotionEventType == SDL_MOUSEMOTION);
static_assert(mouseButtonUpEventType == SDL_MOUSEBUTTONUP);
static_assert(mouseWheelEventType == SDL_MOUSEWHEEL);
static_assert(keyCodeS == SDLK_s);

EventRecord* rt_wait_event(EventRecord* record)
{
    SDL_Event event;
    // The event is zeroed, so the bytes SDL does not write for a smaller event kind read as 0 in
    // every view.
    std::memset(&event, 0, sizeof event);
    // SDL_WaitEvent gives 0 on error; the record is then left untouched and null is returned.
    if (SDL_WaitEvent(&event) == 0) {
        return nullptr;
    }
    // The type is the first 32 bits of every SDL event.
    std::memcpy(&record->type, &event, sizeof record->type);
    // All four views receive the same bytes whatever the event kind, and only the view that
    // matches type holds meaningful fields. A key-down's key code and a motion's x both sit at
    // offset 20, so both read the same bytes.
    std::memcpy(record->keyboardView, &event, sizeof(KeyboardView));
    std::memcpy(record->motionView, &event, sizeof(MotionView));
    std::memcpy(record->buttonView, &event, sizeof(ButtonView));
    std::memcpy(record->wheelView, &event, sizeof(WheelView));
    return record;
}

}  // namespace kalvor
