// The mouse wheel steps the chosen primary: red, green, blue, no wrap.
#include "rules/color_choice.hpp"

namespace kalvor {

GameState stepSelectedColor(GameState gameState, const WheelView& wheelView)
{
    if (wheelView.y > 0) {
        const std::int32_t doubled = gameState.selectedColor * 2;
        gameState.selectedColor = doubled > 3 ? Blue : doubled;
    } else if (wheelView.y < 0) {
        const std::int32_t halved = gameState.selectedColor >> 1;
        gameState.selectedColor = halved == 0 ? Red : halved;
    }
    return gameState;
}

}  // namespace kalvor
