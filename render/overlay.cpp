// The "Level cleared!" overlay and the final congratulation screen.
#include "render/overlay.hpp"

namespace kalvor {

namespace {

constexpr const char* clearedText = "Level cleared!";
constexpr const char* finalText = "Congratulations! You managed to clear all levels!";

void dimWithMessage(const RenderContext& renderContext, const char* message, FrameTextures& frameTextures)
{
    // The dimming fill comes first, so the bold message is drawn on top of the darkened frame.
    fillRect(renderContext.renderer, dimmingFill());
    drawText(renderContext.renderer, renderContext.boldFont, message, windowCentredPlacement(), frameTextures);
}

}  // namespace

void clearedOverlay(const RenderContext& renderContext, FrameTextures& frameTextures)
{
    dimWithMessage(renderContext, clearedText, frameTextures);
}

void finalScreen(const RenderContext& renderContext)
{
    // These textures live only until this function returns, which is after the frame has been
    // presented.
    FrameTextures frameTextures;
    dimWithMessage(renderContext, finalText, frameTextures);
    SDL_RenderPresent(renderContext.renderer);
}

}  // namespace kalvor
