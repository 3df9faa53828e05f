// dispatchEvent: one queued SDL event in, the next state (or quit) out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_helpers.hpp"
#include "game/color_mask.hpp"
#include "game/event_dispatch.hpp"
#include "game/level_catalogue.hpp"
#include "sdl_events.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

using testing::Cells;

// A level in play with a painted board, so that any rule that ran by mistake would show.
constexpr std::int32_t playedLevel = 2;
// Level 2's board starts with 6 Yellow and 4 Red cells and the rest Empty, so a rule that ran when
// it should not would change these counts.
const Cells paintedCells = testing::cellsWithCounts(25, {{Yellow, 6}, {Red, 4}});

class Dispatch : public testing::SdlVideoTest {
protected:
    // A fresh catalogue each time, with only level 2's board replaced by paintedCells.
    static PlayState startingPlay(GameState state)
    {
        return PlayState{state, testing::withBoard(buildLevelCatalogue(), playedLevel, paintedCells)};
    }

    // Pushes the event, dispatches it, and keeps what was printed meanwhile.
    DispatchResult dispatch(SDL_Event event, PlayState play, FrameShown frameShown)
    {
        testing::push(event);
        if (HasFatalFailure()) {
            // Nothing was queued: waiting would block for good.
            return DispatchResult{DispatchOutcome::WaitFailed, std::move(play)};
        }
        testing::StdoutCapture capture;
        // Play is moved in, and the result carries the play state that comes out.
        DispatchResult result = dispatchEvent(std::move(play), frameShown);
        printed = capture.text();
        return result;
    }

    // The outcome kept the state, every board Buffer and every cell as they were.
    static void expectUnchanged(const DispatchResult& result, const GameState& before,
                                const std::array<const std::uint64_t*, levelCount>& boards)
    {
        // Comparing addresses as well as cells catches a rule that stores an equal but new board.
        EXPECT_EQ(result.play.gameState, before);
        EXPECT_EQ(testing::boardAddresses(result.play.levelCatalogue), boards);
        EXPECT_EQ(testing::cellsOf(result.play.levelCatalogue[playedLevel].board), paintedCells);
    }

    // Each event, dispatched from a fresh play in `state` after a frame that
    // showed `frameShown`, changes nothing and prints nothing.
    void expectEventsChangeNothing(const std::vector<SDL_Event>& events, GameState state, FrameShown frameShown)
    {
        // Each event starts from its own fresh play, so one event's effect cannot leak into the
        // next event's check.
        for (const SDL_Event& event : events) {
            SCOPED_TRACE(event.type);
            PlayState play = startingPlay(state);
            const auto boards = testing::boardAddresses(play.levelCatalogue);
            const DispatchResult result = dispatch(event, std::move(play), frameShown);
            EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
            expectUnchanged(result, state, boards);
            EXPECT_EQ(printed, "");
        }
    }

    // Standard output from the latest dispatch call. It is overwritten on each call and left as it
    // was when the push failed.
    std::string printed;
};

// finalState's levelIndex equals levelCount, one past the last level.
const GameState levelState{Green, 1, 1, playedLevel};
const GameState finalState{Blue, 4, 4, levelCount};

// Quit returns the Quit outcome before any rule runs, whatever the frame flags, so even a cleared
// frame does not advance.
TEST_F(Dispatch, QuitEndsWithoutRunningAHandler)
{
    const std::pair<GameState, FrameShown> frames[] = {
        {levelState, FrameShown{false, false}},
        {levelState, FrameShown{false, true}},
        {finalState, FrameShown{true, false}},
    };
    for (const auto& [state, frameShown] : frames) {
        PlayState play = startingPlay(state);
        const auto boards = testing::boardAddresses(play.levelCatalogue);
        const DispatchResult result = dispatch(testing::typedEvent(SDL_QUIT), std::move(play), frameShown);
        EXPECT_EQ(result.outcome, DispatchOutcome::Quit);
        expectUnchanged(result, state, boards);
        EXPECT_EQ(printed, "");
    }
}

// Wheel y of 1 steps Green up to Blue, and the board is left untouched.
TEST_F(Dispatch, WheelStepsTheColour)
{
    const DispatchResult result = dispatch(testing::wheelEvent(1), startingPlay(levelState), FrameShown{false, false});
    EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
    EXPECT_EQ(result.play.gameState, (GameState{Blue, 1, 1, playedLevel}));
    EXPECT_EQ(testing::cellsOf(result.play.levelCatalogue[playedLevel].board), paintedCells);
}

// (63, 300) maps to column (63 - 96) / 33 = -1 and row (300 - 96) / 33 = 6. Motion is still taken
// on a frame that showed the level cleared.
TEST_F(Dispatch, MotionSetsTheHoveredCell)
{
    const DispatchResult result =
        dispatch(testing::motionEvent(63, 300), startingPlay(levelState), FrameShown{false, true});
    EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
    EXPECT_EQ(result.play.gameState, (GameState{Green, -1, 6, playedLevel}));
}

// The release's own position of (700, 500) would map to cell (18, 12), off the board. The brush
// lands at the stored hover (1, 1) instead.
TEST_F(Dispatch, ButtonReleasePaintsAtTheHoveredCellNotAtItsOwnPosition)
{
    const DispatchResult result = dispatch(testing::buttonEvent(SDL_MOUSEBUTTONUP, 700, 500),
                                           startingPlay(levelState), FrameShown{false, false});
    EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
    EXPECT_EQ(result.play.gameState, levelState);
    // Green joins the 3x3 block around column 1, row 1: cells 0-2, 5-7 and 10-12.
    const Cells painted = testing::cellsWithCounts(25, {{Yellow, 8}, {Red, 2}, {Green, 3}});
    EXPECT_EQ(testing::cellsOf(result.play.levelCatalogue[playedLevel].board), painted);
    EXPECT_EQ(printed, testing::traceLinesOf(painted));
}

TEST_F(Dispatch, ButtonReleaseOnAClearedFrameAdvances)
{
    // With levelCleared true the release moves on to level 3 and prints no trace.
    const DispatchResult result =
        dispatch(testing::buttonEvent(SDL_MOUSEBUTTONUP), startingPlay(levelState), FrameShown{false, true});
    EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
    EXPECT_EQ(result.play.gameState, (GameState{Green, 1, 1, playedLevel + 1}));
    EXPECT_EQ(printed, "");
}

TEST_F(Dispatch, KeyDownSEmptiesTheBoard)
{
    // Key down S sets every cell of the level in play back to Empty, keeps the state and prints
    // nothing.
    const DispatchResult result = dispatch(testing::keyEvent(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S),
                                           startingPlay(levelState), FrameShown{false, false});
    EXPECT_EQ(result.outcome, DispatchOutcome::Continue);
    EXPECT_EQ(result.play.gameState, levelState);
    EXPECT_EQ(testing::cellsOf(result.play.levelCatalogue[playedLevel].board), Cells(25, Empty));
    EXPECT_EQ(printed, "");
}

TEST_F(Dispatch, SOnAClearedLevelMakesTheNextReleasePaintAgain)
{
    PlayState play{GameState{Blue, 1, 1, 3}, testing::withBoard(buildLevelCatalogue(), 3, Cells(9, Gray))};
    // The verdict is taken from the board, where nine Gray cells meet level 3's only goal.
    const FrameShown cleared = testing::frameShownFor(play);
    ASSERT_TRUE(cleared.levelCleared);

    DispatchResult result =
        dispatch(testing::keyEvent(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S), std::move(play), cleared);
    ASSERT_EQ(result.outcome, DispatchOutcome::Continue);
    // After S the recomputed verdict is false, so the next release paints instead of advancing.
    const FrameShown afterS = testing::frameShownFor(result.play);
    EXPECT_FALSE(afterS.levelCleared);

    result = dispatch(testing::buttonEvent(SDL_MOUSEBUTTONUP), std::move(result.play), afterS);
    EXPECT_EQ(result.play.gameState, (GameState{Blue, 1, 1, 3}));
    // Blue on a board of empty cells, centred at (1, 1), fills all nine cells with Blue.
    EXPECT_EQ(testing::cellsOf(result.play.levelCatalogue[3].board), Cells(9, Blue));
    EXPECT_EQ(printed, testing::traceLinesOf(Cells(9, Blue)));
}

// A key up, a button down, a window expose, a user event and text input. No rule takes any of
// them.
std::vector<SDL_Event> unhandledEvents()
{
    SDL_Event windowEvent = testing::typedEvent(SDL_WINDOWEVENT);
    windowEvent.window.event = SDL_WINDOWEVENT_EXPOSED;
    return {
        testing::keyEvent(SDL_KEYUP, SDLK_s, SDL_SCANCODE_S),
        testing::buttonEvent(SDL_MOUSEBUTTONDOWN),
        windowEvent,
        testing::typedEvent(SDL_USEREVENT),
        testing::typedEvent(SDL_TEXTINPUT),
    };
}

TEST_F(Dispatch, EventsNoRuleTakesChangeNothing)
{
    // A cleared frame: a release taken by mistake would advance.
    expectEventsChangeNothing(unhandledEvents(), levelState, FrameShown{false, true});
}

// The final screen also ignores the wheel, motion, release and S events that change play on a
// level.
TEST_F(Dispatch, OnTheFinalScreenEveryEventButQuitChangesNothing)
{
    std::vector<SDL_Event> events = unhandledEvents();
    events.push_back(testing::wheelEvent(-1));
    events.push_back(testing::motionEvent(300, 300));
    events.push_back(testing::buttonEvent(SDL_MOUSEBUTTONUP));
    events.push_back(testing::keyEvent(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S));
    expectEventsChangeNothing(events, finalState, FrameShown{true, false});
}

}  // namespace
}  // namespace kalvor
