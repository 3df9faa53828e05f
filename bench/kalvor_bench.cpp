// kalvor-bench: time per frame of the game next to the bare cost of the SDL calls it makes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/color_mask.hpp"
#include "game/frame_loop.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "game/startup.hpp"
#include "render/frame_geometry.hpp"
#include "render/palette.hpp"
#include "rules/layout_constants.hpp"
#include "runtime/sdl_owners.hpp"
#include "stdout_capture.hpp"

namespace kalvor::bench {
namespace {

// Measures how many microseconds per frame the game's frame loop takes, against two baselines: an
// empty frame that only clears and presents, and a replay of just the SDL and SDL_ttf calls the
// heaviest frame makes. The heaviest frame is "More colors" on a prepared cleared board, so 49
// cells, seven goal lines and the cleared overlay are drawn; the first level and the final screen
// are timed too. Every measure warms up once, then runs five interleaved rounds, and the median of
// each is printed with its ratio to the floor. Game measures feed queued events to the real loop
// and reuse their PlayState across rounds.
constexpr int rounds = 5;
// Each timing divides by this count, so one result is a mean over 1000 frames; a game measure
// queues 999 motions and one quit to get there.
constexpr int framesPerMeasure = 1000;
constexpr int warmUpFrames = 200;
// Index passed to SDL_CreateRenderer, the same value start-up uses.
constexpr int firstRenderingDriver = 0;
constexpr Uint32 noFlags = 0;
constexpr std::int32_t heaviestLevel = 4;  // "More colors": 7x7 cells, 7 goals
constexpr std::int32_t benchHover = 3;     // an inner cell, so a motion there changes nothing

// A cleared board of "More colors": Red 9, Green 4, Blue 4, Cyan 6, Purple 6,
// Yellow 6 and Gray 6 of its 49 cells, the other 8 empty.
constexpr std::array<std::uint8_t, 49> clearedHeaviestBoard{
    Red,    Red,    Red,    Red,    Red,    Red,    Red,     //
    Red,    Red,    Green,  Green,  Green,  Green,  Blue,    //
    Blue,   Blue,   Blue,   Cyan,   Cyan,   Cyan,   Cyan,    //
    Cyan,   Cyan,   Purple, Purple, Purple, Purple, Purple,  //
    Purple, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow,  //
    Gray,   Gray,   Gray,   Gray,   Gray,   Gray,   Empty,   //
    Empty,  Empty,  Empty,  Empty,  Empty,  Empty,  Empty,
};

using Clock = std::chrono::steady_clock;

// Elapsed time over frame count: 2.5 seconds between start and end over 1000 frames gives 2500
// microseconds per frame.
double microsecondsPerFrame(Clock::time_point start, Clock::time_point end, int frames)
{
    return std::chrono::duration<double, std::micro>(end - start).count() / frames;
}

// One step of the heaviest frame's replay: a filled rectangle or a text.
struct ReplayStep {
    // Chooses which fields the replay reads: rect and colour when false, font, text and placement
    // when true; the unused ones are left value-initialised.
    bool isText;
    SDL_Rect rect;         // fill
    SDL_Color colour;      // fill
    TTF_Font* font;        // text
    std::string text;      // text
    TextPlacement placement;  // text
};

// Copies the game's Fill rectangle and colour into SDL's own structs, field by field, so the timed
// loop can hand them straight to SDL.
ReplayStep fillStep(const Fill& fill)
{
    return ReplayStep{false,
                      SDL_Rect{fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h},
                      SDL_Color{fill.colour.red, fill.colour.green, fill.colour.blue, fill.colour.alpha},
                      nullptr,
                      {},
                      {}};
}

ReplayStep textStep(TTF_Font* font, std::string text, const TextPlacement& placement)
{
    return ReplayStep{true, {}, {}, font, std::move(text), placement};
}

// The rectangles, colours and texts of the heaviest frame, worked out once
// before timing: the replay then makes the frame's SDL calls and nothing else.
std::vector<ReplayStep> heaviestFrameSteps(const RenderContext& renderContext, const Level& level,
                                           const GameState& gameState)
{
    // Follows the order drawFrame draws in: panel, cells, a swatch and a counter per goal,
    // selected swatch, title, then dimming and the cleared text; for "More colors" that is 1 + 49
    // + 14 + 1 + 1 + 2 = 68 steps, 9 of them texts.
    const std::int32_t side = boardSideOf(level.board);
    const auto cells = bufferBytes(level.board);
    std::vector<ReplayStep> steps;
    steps.push_back(fillStep(boardPanelFill(side)));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // The cell byte is read as signed, as drawCells reads it, and levelCleared is passed as
        // true because this frame is drawn cleared.
        const Rgb colour = cellDrawColor(side, index, static_cast<std::int8_t>(cells[i]), gameState, true);
        steps.push_back(fillStep(Fill{cellRect(side, index), {colour.red, colour.green, colour.blue, opaque}}));
    }
    std::int32_t goalPosition = 0;
    for (const Goal& goal : level.goals) {
        steps.push_back(fillStep(goalSwatchFill(side, goalPosition, goal.colorMask)));
        char counter[16];
        const std::int32_t count = countCellsOfColor(level.board, goal.colorMask);
        // count % 100 and target % 100 keep each number under 100; the cleared Red goal reads "09
        // / 09".
        std::snprintf(counter, sizeof counter, "%02d / %02d", count % 100, goal.target % 100);
        steps.push_back(textStep(renderContext.regularFont, counter, goalTextPlacement(side, goalPosition)));
        ++goalPosition;
    }
    steps.push_back(fillStep(selectedSwatchFill(side, gameState.selectedColor)));
    steps.push_back(textStep(renderContext.regularFont, level.name, titlePlacement()));
    steps.push_back(fillStep(dimmingFill()));
    steps.push_back(textStep(renderContext.boldFont, "Level cleared!", windowCentredPlacement()));
    return steps;
}

// Frame start and present, nothing between: what any frame costs at least.
double timeFloor(SDL_Renderer* renderer, int frames)
{
    // The same three calls as beginFrame, then the present; no event is read, so unlike the game
    // measures no queue work is counted.
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    return microsecondsPerFrame(start, Clock::now(), frames);
}

// The heaviest frame's SDL and SDL_ttf calls alone, in the game's order.
double timeLimit(SDL_Renderer* renderer, const std::vector<ReplayStep>& steps, int frames)
{
    constexpr SDL_Color white{255, 255, 255, 0};
    std::vector<SDL_Texture*> textures;
    // Reserved before the clock starts so push_back never reallocates while timing; one frame
    // holds at most steps.size() textures.
    textures.reserve(steps.size());
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        for (const ReplayStep& step : steps) {
            if (!step.isText) {
                SDL_SetRenderDrawColor(renderer, step.colour.r, step.colour.g, step.colour.b, step.colour.a);
                SDL_RenderFillRect(renderer, &step.rect);
                continue;
            }
            // Each frame rasterises every text again and makes a fresh texture, so text cost is
            // counted in full on every frame.
            SDL_Surface* surface = TTF_RenderText_Blended(step.font, step.text.c_str(), white);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            // placeText needs the rendered surface's width and height to give the top-left corner,
            // so the destination is known only after rendering.
            const Point corner = placeText(step.placement, surface->w, surface->h);
            const SDL_Rect destination{corner.x, corner.y, surface->w, surface->h};
            SDL_RenderCopy(renderer, texture, nullptr, &destination);
            SDL_FreeSurface(surface);
            textures.push_back(texture);
        }
        SDL_RenderPresent(renderer);
        // Textures are destroyed after the present, so they live until the frame is shown, and
        // their destruction falls inside the timed span.
        for (SDL_Texture* texture : textures) {
            SDL_DestroyTexture(texture);
        }
        textures.clear();
    }
    return microsecondsPerFrame(start, Clock::now(), frames);
}

// The game's own frame loop: frames - 1 pointer motions that change nothing,
// then quit, all waiting in SDL's queue; one frame is drawn per event and one
// before the quit.
double timeGame(const RenderContext& renderContext, PlayState& play, int frames)
{
    SDL_PumpEvents();
    // Pumping first moves pending system events into the queue and the flush drops them, so only
    // the events pushed below reach the loop.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = boardOrigin + cellPitch * play.gameState.hoverCol;
    motion.motion.y = boardOrigin + cellPitch * play.gameState.hoverRow;
    // frames - 1 motions plus the quit give the loop frames iterations, each drawing one frame:
    // with 1000, 999 motions and the quit.
    for (int event = 0; event < frames - 1; ++event) {
        SDL_PushEvent(&motion);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto start = Clock::now();
    // play is passed by reference, so the state it ends in is where the next round starts; the
    // returned LoopEnd is not used.
    runFrameLoop(renderContext, play);
    return microsecondsPerFrame(start, Clock::now(), frames);
}

// Takes a copy, so the caller's results stay in round order; with rounds = 5 it sorts five values
// and gives index 2, the third smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

PlayState heaviestPlay()
{
    PlayState play{GameState{Red, benchHover, benchHover, heaviestLevel}, buildLevelCatalogue()};
    // A fresh 49-byte buffer receives the cleared board, then replaceBoard puts it in place of the
    // board buildLevelCatalogue made for level 4.
    OwnedBuffer board{rt_buffer_new(clearedHeaviestBoard.size())};
    std::memcpy(bufferData(board.get()), clearedHeaviestBoard.data(), clearedHeaviestBoard.size());
    play.levelCatalogue = replaceBoard(std::move(play.levelCatalogue), heaviestLevel, std::move(board));
    return play;
}

enum Measure : std::size_t { Floor, Limit, Heaviest, FirstLevel, FinalScreen, measureCount };

const char* const measureNames[measureCount] = {
    "floor: frame start + present",
    "limit: heaviest frame's SDL calls only",
    "game: heaviest frame (More colors, cleared)",
    "game: first level",
    "game: final screen",
};

int run()
{
    const OwnedWindow window{SDL_CreateWindow("Kalvor bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                              windowWidth, windowHeight, noFlags)};
    if (!window) {
        std::fprintf(stderr, "kalvor-bench: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    const OwnedRenderer renderer{SDL_CreateRenderer(window.get(), firstRenderingDriver, noFlags)};
    if (!renderer) {
        std::fprintf(stderr, "kalvor-bench: cannot create the renderer: %s\n", SDL_GetError());
        return 1;
    }
    // The fonts are opened under KALVOR_BENCH_FONT_DIR, with the same file names and sizes that
    // start-up uses.
    const std::string fontDir = KALVOR_BENCH_FONT_DIR;
    const OwnedFont boldFont{TTF_OpenFont((fontDir + "/" + boldFontFile).c_str(), boldFontSize)};
    const OwnedFont regularFont{TTF_OpenFont((fontDir + "/" + regularFontFile).c_str(), regularFontSize)};
    // Unlike start-up, a font that does not open ends the bench, since the replay renders every
    // text through these fonts.
    if (!boldFont || !regularFont) {
        std::fprintf(stderr, "kalvor-bench: cannot open the fonts in %s: %s\n", fontDir.c_str(), TTF_GetError());
        return 1;
    }
    const RenderContext renderContext{renderer.get(), regularFont.get(), boldFont.get()};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);

    PlayState heaviest = heaviestPlay();
    const Level& heaviestLevelInPlay = heaviest.levelCatalogue[heaviestLevel];
    // Checked before timing: on an uncleared board the game would not draw the cleared overlay
    // that the replay always draws.
    if (!isLevelCleared(heaviestLevelInPlay)) {
        std::fprintf(stderr, "kalvor-bench: the heaviest board is not a cleared one\n");
        return 1;
    }
    PlayState firstLevel{initialGameState, buildLevelCatalogue()};
    // levelIndex levelCount matches no level, so selectLevel gives null and every frame is the
    // final screen, where handleEvent ignores the motions.
    PlayState finalScreen{GameState{Red, 0, 0, levelCount}, buildLevelCatalogue()};
    const std::vector<ReplayStep> steps = heaviestFrameSteps(renderContext, heaviestLevelInPlay, heaviest.gameState);

    std::array<std::vector<double>, measureCount> results;
    {
        // The game's trace lines cost what writing them costs, not what a
        // terminal makes of them.
        const testing::StdoutSilenced silenced;
        // Let the window settle and warm every path up before timing.
        SDL_Delay(200);
        timeFloor(renderer.get(), warmUpFrames);
        timeLimit(renderer.get(), steps, warmUpFrames);
        timeGame(renderContext, heaviest, warmUpFrames);
        timeGame(renderContext, firstLevel, warmUpFrames);
        timeGame(renderContext, finalScreen, warmUpFrames);
        // Measures are interleaved within each round, so a slow spell of the machine is spread
        // over all of them, not one.
        for (int round = 0; round < rounds; ++round) {
            results[Floor].push_back(timeFloor(renderer.get(), framesPerMeasure));
            results[Limit].push_back(timeLimit(renderer.get(), steps, framesPerMeasure));
            results[Heaviest].push_back(timeGame(renderContext, heaviest, framesPerMeasure));
            results[FirstLevel].push_back(timeGame(renderContext, firstLevel, framesPerMeasure));
            results[FinalScreen].push_back(timeGame(renderContext, finalScreen, framesPerMeasure));
        }
    }
    // The heaviest PlayState has by now taken 200 warm-up and 5000 timed events; this confirms it
    // is still on the same level and still cleared.
    if (heaviest.gameState.levelIndex != heaviestLevel || !isLevelCleared(heaviest.levelCatalogue[heaviestLevel])) {
        std::fprintf(stderr, "kalvor-bench: the heaviest frame changed while it was timed\n");
        return 1;
    }

    std::printf("Kalvor frame benchmark: renderer %s, %dx%d window, median of %d rounds of %d frames\n", info.name,
                windowWidth, windowHeight, rounds, framesPerMeasure);
    // The floor median divides every ratio, so the floor row itself prints 1.00x.
    const double floor = median(results[Floor]);
    for (std::size_t measure = 0; measure < measureCount; ++measure) {
        const double perFrame = median(results[measure]);
        std::printf("  %-45s %9.1f us/frame  %5.2fx floor\n", measureNames[measure], perFrame, perFrame / floor);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is reported in kilobytes, the unit printed here.
    std::printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
    // How many times the bare replay the real heaviest frame takes: 330 us against 300 us prints
    // 1.10.
    std::printf("heaviest frame / limit: %.2f\n", median(results[Heaviest]) / median(results[Limit]));
    return 0;
}

}  // namespace
}  // namespace kalvor::bench

int main(int /*argc*/, char* /*argv*/[])
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kalvor-bench: cannot start the video library: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    // run's window, renderer and fonts are released when it returns, which is before TTF_Quit and
    // SDL_Quit below.
    const int status = kalvor::bench::run();
    TTF_Quit();
    SDL_Quit();
    return status;
}
