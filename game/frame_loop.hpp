// The frame loop: draw one frame from the state, wait for one event, repeat.
#pragma once

#include "game/play_state.hpp"
#include "game/render_context.hpp"

namespace kalvor {

enum class LoopEnd {
    Quit,        // the quit event arrived
    WaitFailed,  // the event wait failed
};

// Blend mode, transparent black, clear.
void beginFrame(const RenderContext& renderContext);

// Runs until the quit event or a failed wait; play holds the final state.
LoopEnd runFrameLoop(const RenderContext& renderContext, PlayState& play);

}  // namespace kalvor
