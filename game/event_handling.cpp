// What one event does to the game: the dispatch by event type, with no waiting.
#include "game/event_handling.hpp"

#include <utility>

#include "game/level_selection.hpp"
#include "rules/board_clearing.hpp"
#include "rules/button_release.hpp"
#include "rules/color_choice.hpp"
#include "rules/hover.hpp"

namespace kalvor {

// Turns one event other than quit into the next PlayState. frameShownOf sums up what the last
// frame showed: the final screen when no level is in play, otherwise whether the level was
// cleared. The frame loop works this out before drawing and dispatch passes it on, so a button
// release is judged by the cleared state the player saw.
FrameShown frameShownOf(const Level* levelInPlay)
{
    if (levelInPlay == nullptr) {
        return FrameShown{true, false};
    }
    return FrameShown{false, isLevelCleared(*levelInPlay)};
}

PlayState handleEvent(const EventRecord& record, PlayState play, FrameShown frameShown)
{
    // On the final screen every event, keys included, hands back the state unchanged.
    if (frameShown.finalScreen) {
        return play;
    }
    switch (record.type) {
    case mouseWheelEventType:
        play.gameState = stepSelectedColor(play.gameState, *record.wheelView);
        return play;
    case mouseMotionEventType:
        play.gameState = updateHover(play.gameState, *record.motionView);
        return play;
    case mouseButtonUpEventType:
        return handleButtonRelease(play.gameState, std::move(play.levelCatalogue), frameShown.levelCleared);
    case keyDownEventType:
        return handleKeyDown(*record.keyboardView, play.gameState, std::move(play.levelCatalogue));
    default:
        return play;
    }
}

}  // namespace kalvor
