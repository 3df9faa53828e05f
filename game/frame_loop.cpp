// The frame loop: draw one frame from the state, wait for one event, repeat.
#include "game/frame_loop.hpp"

#include <utility>

#include "game/event_dispatch.hpp"
#include "game/level_selection.hpp"
#include "render/board_view.hpp"
#include "render/overlay.hpp"

namespace kalvor {

// Runs the game: each pass clears, draws the level in play or the final screen, then blocks in
// dispatchEvent for one event. The PlayState is moved into dispatch and moved back on each pass,
// and the loop ends only on quit or a failed wait.
void beginFrame(const RenderContext& renderContext)
{
    SDL_SetRenderDrawBlendMode(renderContext.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderContext.renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderContext.renderer);
}

LoopEnd runFrameLoop(const RenderContext& renderContext, PlayState& play)
{
    for (;;) {
        beginFrame(renderContext);
        const Level* level = selectLevel(play.levelCatalogue, play.gameState.levelIndex);
        const FrameShown frameShown = frameShownOf(level);
        if (level != nullptr) {
            drawFrame(renderContext, *level, play.gameState, frameShown.levelCleared);
        } else {
            finalScreen(renderContext);
        }
        DispatchResult result = dispatchEvent(std::move(play), frameShown);
        // Assigned before the outcome is checked, so on either return the caller's play holds the
        // final state and not a moved-from one.
        play = std::move(result.play);
        if (result.outcome == DispatchOutcome::Quit) {
            return LoopEnd::Quit;
        }
        if (result.outcome == DispatchOutcome::WaitFailed) {
            return LoopEnd::WaitFailed;
        }
    }
}

}  // namespace kalvor
