// The second half of every turn: wait for one event and hand back the next state.
#include "game/event_dispatch.hpp"

#include <utility>

#include "runtime/console_output.hpp"
#include "runtime/event_wait.hpp"

namespace kalvor {

DispatchResult dispatchEvent(PlayState play, FrameShown frameShown)
{
    // Whatever the frame traced reaches its reader before the game blocks.
    flushConsole();

    EventViews views;
    EventRecord fresh = freshEventRecord(views);
    const EventRecord* record = rt_wait_event(&fresh);
    if (record == nullptr) {
        return DispatchResult{DispatchOutcome::WaitFailed, std::move(play)};
    }
    if (isQuitEvent(*record)) {
        return DispatchResult{DispatchOutcome::Quit, std::move(play)};
    }
    return DispatchResult{DispatchOutcome::Continue, handleEvent(*record, std::move(play), frameShown)};
}

}  // namespace kalvor
