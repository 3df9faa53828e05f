// Kalvor's entry: start up, run the frame loop, end with status 0 on quit.
#include <SDL.h>

#include <cstdlib>

#include "game/frame_loop.hpp"
#include "game/startup.hpp"
#include "runtime/fatal.hpp"
#include "runtime/process_setup.hpp"

int main(int /*argc*/, char* /*argv*/[])
{
    // Before the video library or anything else opens a file.
    kalvor::prepareProcess();

    kalvor::Game game{};
    kalvor::StartUpFailure failure;
    if (!kalvor::startUp(game, failure)) {
        kalvor::reportError(failure.what.c_str(), failure.detail.c_str());
        return 1;
    }
    // Once the loop has run, the process ends at once, on quit and on a failed
    // wait alike: the window, the renderer and the fonts are left to the end of
    // the process, and the libraries' quit routines are not called.
    // (Destroying the window would unload the OpenGL driver, and LeakSanitizer
    // could then no longer tell what the driver's leftovers belong to.)
    if (kalvor::runFrameLoop(game.renderContext, game.play) == kalvor::LoopEnd::WaitFailed) {
        kalvor::exitWithError("the event wait failed", SDL_GetError());
    }
    std::exit(0);
}
