// Every level played from empty to cleared with real queued events, using the known solutions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board_helpers.hpp"
#include "game/event_dispatch.hpp"
#include "game/level_catalogue.hpp"
#include "level_solutions.hpp"
#include "sdl_events.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// A pointer position whose hover cell is `cell`: inside cell k >= 1, and at
// 47 for cell -1 (which spans 31 to 63).
std::int32_t pointerFor(std::int32_t cell)
{
    // Cell c maps to 96 + 33·c + 10, ten pixels into a 33-wide stride that starts at 96. For
    // example, cell 2 gives 96 + 66 + 10 = 172. The hover() helper asserts that the game really
    // reads this position back as cell c.
    return cell >= 0 ? 96 + 33 * cell + 10 : 47;
}

// One parsed trace line: the cell index and the value printed for that cell.
struct TraceLine {
    std::uint64_t index;
    std::int32_t value;
};

// Splits "set: <index> = <value>" lines; anything else fails the test.
std::vector<TraceLine> parseTrace(const std::string& text)
{
    // A malformed line is still pushed, after a non-fatal failure, so that the caller's size check
    // also reports it.
    std::vector<TraceLine> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        std::istringstream fields(line);
        std::string set;
        std::string equals;
        // The line is value-initialised, so fields that fail to parse stay zero instead of holding
        // garbage.
        TraceLine parsed{};
        // For example, "set: 3 = 2" gives index 3 and value 2. Extraction stops at the first field
        // that fails, and the stream's state checked below records the failure.
        fields >> set >> parsed.index >> equals >> parsed.value;
        EXPECT_TRUE(fields && set == "set:" && equals == "=") << line;
        lines.push_back(parsed);
    }
    return lines;
}

// Holds one PlayState and feeds it through dispatchEvent one queued SDL event at a time.
class PlayThrough : public testing::SdlVideoTest {
protected:
    // One turn of the frame loop without the drawing.
    DispatchOutcome turn(SDL_Event event, std::string* printed = nullptr)
    {
        // push() asserts inside its own body, so a failed push shows up here only as a fatal
        // failure.
        testing::push(event);
        if (HasFatalFailure()) {
            // Nothing was queued: waiting would block for good.
            return DispatchOutcome::WaitFailed;
        }
        const FrameShown frameShown = testing::frameShownFor(play);
        // The capture covers only this dispatch, so the printed text belongs to this event alone.
        testing::StdoutCapture capture;
        // The state is moved into the dispatch, and `play` stays moved-from until it is reassigned
        // below.
        DispatchResult result = dispatchEvent(std::move(play), frameShown);
        const std::string text = capture.text();
        if (printed != nullptr) {
            *printed = text;
        }
        play = std::move(result.play);
        return result.outcome;
    }

    void chooseColour(std::int32_t colour)
    {
        // The wheel moves one notch per turn toward the target. The assertion ends the loop if a
        // notch leaves the colour unchanged, which would otherwise spin forever.
        while (play.gameState.selectedColor != colour) {
            const std::int32_t before = play.gameState.selectedColor;
            turn(testing::wheelEvent(colour > before ? 1 : -1));
            ASSERT_NE(play.gameState.selectedColor, before) << "the wheel did not move toward " << colour;
        }
    }

    void hover(std::int32_t column, std::int32_t row)
    {
        turn(testing::motionEvent(pointerFor(column), pointerFor(row)));
        ASSERT_EQ(play.gameState.hoverCol, column);
        ASSERT_EQ(play.gameState.hoverRow, row);
    }

    // Each test starts from the initial game state with a freshly built catalogue.
    PlayState play{initialGameState, buildLevelCatalogue()};
};

TEST_F(PlayThrough, EveryLevelFromEmptyToClearedAndOnToTheFinalScreen)
{
    // The solutions of all levels are in one list. Each level takes its own strokes in list order.
    const std::vector<testing::Stroke> strokes = testing::loadLevelSolutions();
    ASSERT_FALSE(strokes.empty()) << "no level solutions";

    for (std::int32_t level = 0; level < levelCount; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        ASSERT_EQ(play.gameState.levelIndex, level);
        const auto position = static_cast<std::size_t>(level);
        const std::size_t cellCount = bufferLength(play.levelCatalogue[position].board.get());
        // Every level's board must be all zeros before its first stroke.
        EXPECT_EQ(testing::cellsOf(play.levelCatalogue[position].board), testing::Cells(cellCount, 0));

        for (const testing::Stroke& stroke : strokes) {
            if (stroke.level != level) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "stroke at column " << stroke.hoverCol << ", row " << stroke.hoverRow
                                              << ", colour " << stroke.colour);
            chooseColour(stroke.colour);
            hover(stroke.hoverCol, stroke.hoverRow);
            // Checked before every release, so the level may become cleared only by its final
            // stroke.
            ASSERT_FALSE(testing::frameShownFor(play).levelCleared) << "cleared before its last stroke";

            std::string printed;
            // Releasing the button paints. The printed trace must list every cell in index order
            // with the value the board holds afterwards.
            ASSERT_EQ(turn(testing::buttonEvent(SDL_MOUSEBUTTONUP), &printed), DispatchOutcome::Continue);
            ASSERT_EQ(play.gameState.levelIndex, level) << "a painting release advanced";
            const std::vector<TraceLine> trace = parseTrace(printed);
            const testing::Cells board = testing::cellsOf(play.levelCatalogue[position].board);
            ASSERT_EQ(trace.size(), cellCount);
            for (std::size_t i = 0; i < trace.size(); ++i) {
                EXPECT_EQ(trace[i].index, i);
                EXPECT_EQ(trace[i].value, board[i]) << "cell " << i;
            }
        }

        // A release on a cleared level must advance levelIndex by exactly one and print nothing.
        // It must keep colour and hover unchanged and leave every board at the same address.
        ASSERT_TRUE(testing::frameShownFor(play).levelCleared) << "the solution leaves the level not cleared";
        const auto boards = testing::boardAddresses(play.levelCatalogue);
        const GameState beforeAdvance = play.gameState;
        std::string printed;
        turn(testing::buttonEvent(SDL_MOUSEBUTTONUP), &printed);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(play.gameState, (GameState{beforeAdvance.selectedColor, beforeAdvance.hoverCol,
                                             beforeAdvance.hoverRow, level + 1}));
        EXPECT_EQ(testing::boardAddresses(play.levelCatalogue), boards);
    }

    ASSERT_EQ(play.gameState.levelIndex, levelCount);
    ASSERT_TRUE(testing::frameShownFor(play).finalScreen);
    const GameState finalState = play.gameState;
    const auto boards = testing::boardAddresses(play.levelCatalogue);
    // On the final screen, none of these events may print, change the state or touch the boards.
    const SDL_Event ignored[] = {
        testing::wheelEvent(-1),
        testing::motionEvent(pointerFor(0), pointerFor(0)),
        testing::buttonEvent(SDL_MOUSEBUTTONUP),
        testing::keyEvent(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S),
    };
    for (const SDL_Event& event : ignored) {
        std::string printed;
        EXPECT_EQ(turn(event, &printed), DispatchOutcome::Continue);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(play.gameState, finalState);
        EXPECT_EQ(testing::boardAddresses(play.levelCatalogue), boards);
    }
    // Quit is still honoured on the final screen.
    EXPECT_EQ(turn(testing::typedEvent(SDL_QUIT)), DispatchOutcome::Quit);
}

}  // namespace
}  // namespace kalvor
