// The "Level cleared!" overlay and the final congratulation screen.
#pragma once

#include "game/render_context.hpp"
#include "render/draw_text.hpp"

namespace kalvor {

// Dims the whole frame and writes "Level cleared!" in its centre.
void clearedOverlay(const RenderContext& renderContext, FrameTextures& frameTextures);

// The frame after the last level: dimmed, the congratulation, then presented.
void finalScreen(const RenderContext& renderContext);

}  // namespace kalvor
