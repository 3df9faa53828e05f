// What one event does to the game: the dispatch by event type, with no waiting.
#pragma once

#include "game/level.hpp"
#include "game/play_state.hpp"
#include "runtime/event_views.hpp"

namespace kalvor {

// What the frame presented before the event showed.
struct FrameShown {
    bool finalScreen;   // no level was in play
    bool levelCleared;  // the level in play was shown cleared
};

// What a frame shows of the level in play: the final screen when there is
// none, otherwise whether it is cleared.
FrameShown frameShownOf(const Level* levelInPlay);

inline bool isQuitEvent(const EventRecord& record)
{
    return record.type == quitEventType;
}

// The state after one event that is not quit: wheel, motion, button release
// and key down go to their rules; every other event, and every event on the
// final screen, changes nothing.
PlayState handleEvent(const EventRecord& record, PlayState play, FrameShown frameShown);

}  // namespace kalvor
