// The second half of every turn: wait for one event and hand back the next state.
#pragma once

#include "game/event_handling.hpp"
#include "game/play_state.hpp"

namespace kalvor {

enum class DispatchOutcome {
    Continue,    // draw the next frame from the handed-back state
    Quit,        // the quit event arrived
    WaitFailed,  // the event wait itself failed
};

struct DispatchResult {
    DispatchOutcome outcome;
    PlayState play;
};

// Blocks until one event arrives, with a fresh zero-filled record, and
// handles it.
DispatchResult dispatchEvent(PlayState play, FrameShown frameShown);

}  // namespace kalvor
