// The mouse wheel steps the chosen primary: red, green, blue, no wrap.
#pragma once

#include "game/game_state.hpp"
#include "runtime/event_views.hpp"

namespace kalvor {

// One step up for a positive vertical amount, one down for a negative one.
GameState stepSelectedColor(GameState gameState, const WheelView& wheelView);

}  // namespace kalvor
