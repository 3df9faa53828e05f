// Preloaded into the game by a real-program test: every event wait fails.
#include <SDL.h>

extern "C" DECLSPEC int SDLCALL SDL_WaitEvent(SDL_Event* /*event*/)
{
    SDL_SetError("%s", "no events in this test");
    return 0;
}
