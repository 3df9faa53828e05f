// Hundreds of thousands of random events of every kind never break the game's invariants.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <utility>

#include "game/event_handling.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "stdout_capture.hpp"
#include "stroke_script.hpp"

namespace kalvor::stress {
namespace {

// The loop runs until every kind reaches this count, so it sends at least five times as many
// events in all.
constexpr std::uint64_t eventsPerKind = 100'000;  // at least this many of each kind

// The same seed gives the same event sequence on every run, so a reported event number can be
// replayed.
constexpr std::uint64_t seed = 0x6b616c766f72;  // fixed, so a failure replays
// After this many events on the final screen, the test starts a fresh game so that the levels are
// played again.
constexpr std::uint64_t finalScreenEvents = 1'000;  // events on the final screen before the game starts over
// Checked only when no script is pending and a level is in play.
constexpr std::uint64_t solutionChance = 2'500;   // one event in this many starts a known solution
// A snapshot keeps at most this many bytes of each board.
constexpr std::size_t maxCells = 49;
// 56 is 7 × 8, so next() fills the bytes with 64-bit noise in exactly seven steps.
constexpr std::size_t eventSize = 56;  // the video library's event union
// The highest cell value violationOf allows.
constexpr std::int32_t grayValue = Gray;

// kindCount comes last, so it serves as the size of the arrays indexed by Kind and as the bound
// for picking a kind at random.
enum Kind : std::size_t { Wheel, Motion, ButtonUp, KeyDown, Unhandled, kindCount };

// Must stay in the order of Kind.
const char* const kindNames[kindCount] = {"wheel", "motion", "button release", "key down", "unhandled"};

// Event types of the video library that the game does not handle: first
// event, app terminating, window, system window manager, key up, text
// editing, text input, button down, joystick axis, controller axis, finger
// down, drop file, render targets reset, user, last event.
constexpr std::uint32_t unhandledTypes[] = {0x0,   0x101, 0x200, 0x201, 0x301, 0x302,  0x303, 0x401,
                                            0x600, 0x650, 0x700, 0x1000, 0x2000, 0x8000, 0xFFFF};

// Half of the wheel amounts come from here: the int limits, the values next to them, and the
// values around zero.
constexpr std::int32_t extremeAmounts[] = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
// Half of the motion coordinates come from here; see extremeOrAny.
constexpr std::int32_t extremeCoordinates[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0,   31,  63,
                                               64,      95,          96,    128, 129, 599, 799,
                                               1000,    INT_MAX - 1, INT_MAX};

// Key codes of the video library: every character code, then every code made
// from a scancode (bit 30 set) up to the last scancode the library knows.
constexpr std::int32_t scancodeKeyBit = 1 << 30;
// 128 character codes and 291 scancode codes give 419 key codes, which next() cycles through.
constexpr std::int32_t characterKeyCount = 128;
constexpr std::int32_t scancodeKeyCount = 291;
constexpr std::int32_t keyCodeCount = characterKeyCount + scancodeKeyCount;

std::int32_t keyCodeAt(std::int32_t position)
{
    // Example: position 5 gives 5, and position 130 gives (1 << 30) | 2.
    return position < characterKeyCount ? position : scancodeKeyBit | (position - characterKeyCount);
}

// The values of the state that an event may or may not change.
struct Snapshot {
    // The whole game state, compared field by field or as a whole by violationOf.
    GameState gameState;
    // Each board's buffer address, to tell a replaced board from one changed in place.
    std::array<const std::uint64_t*, levelCount> boards;
    std::array<std::size_t, levelCount> lengths;
    // Copies of each board's first maxCells bytes.
    std::array<std::array<std::uint8_t, maxCells>, levelCount> cells;
};

Snapshot takeSnapshot(const PlayState& play)
{
    // Value-initialised, so unused cell bytes are zero and snapshots of equal boards compare
    // equal.
    Snapshot snapshot{};
    snapshot.gameState = play.gameState;
    for (std::size_t k = 0; k < levelCount; ++k) {
        const OwnedBuffer& board = play.levelCatalogue[k].board;
        snapshot.boards[k] = board.get();
        const auto bytes = bufferBytes(board);
        snapshot.lengths[k] = bytes.size();
        std::memcpy(snapshot.cells[k].data(), bytes.data(), std::min(bytes.size(), maxCells));
    }
    return snapshot;
}

// One random event: its bytes, as the event wait would copy them into every view.
struct RandomEvent {
    Kind kind;
    std::array<std::uint8_t, eventSize> bytes;

    // The type is read through KeyboardView's offset, while next() writes it through each view's
    // own type offset; this relies on the type sitting at the same offset in every view.
    std::uint32_t type() const { return field<std::uint32_t>(offsetof(KeyboardView, type)); }
    std::int32_t wheelY() const { return field<std::int32_t>(offsetof(WheelView, y)); }
    std::int32_t keyCode() const { return field<std::int32_t>(offsetof(KeyboardView, keysym) + offsetof(KeysymView, sym)); }

    template <typename T>
    T field(std::size_t offset) const
    {
        // memcpy reads the field from the byte array whatever its alignment.
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }

    template <typename T>
    void setField(std::size_t offset, T value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
};

// The same bytes go into all four views, as a real event union would alias them, so a handler that
// reads the wrong view sees random data.
EventRecord recordOf(const RandomEvent& event, EventViews& views)
{
    EventRecord record = freshEventRecord(views);
    record.type = event.type();
    std::memcpy(record.keyboardView, event.bytes.data(), sizeof(KeyboardView));
    std::memcpy(record.motionView, event.bytes.data(), sizeof(MotionView));
    std::memcpy(record.buttonView, event.bytes.data(), sizeof(ButtonView));
    std::memcpy(record.wheelView, event.bytes.data(), sizeof(WheelView));
    return record;
}

// Random events with, now and then, the known solution of the level in play
// played out in one piece, so that levels get cleared and left.
struct EventSource {
    std::mt19937_64 random{seed};
    // While pending, these scripted events are returned in order instead of random ones.
    std::deque<ScriptedEvent> script;
    // Walks every key code in turn, so all of them are sent and not just random ones.
    std::int32_t keyPosition = 0;

    // A value in [0, bound).
    std::uint64_t below(std::uint64_t bound) { return random() % bound; }

    template <typename T, std::size_t N>
    T pick(const T (&values)[N])
    {
        return values[below(N)];
    }

    // Half the time one of the extremes, else any 32-bit value.
    std::int32_t extremeOrAny(std::span<const std::int32_t> extremes)
    {
        if (below(2) == 0) {
            return extremes[below(extremes.size())];
        }
        // Truncating to 32 bits and converting to signed also yields negative values.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
    }

    RandomEvent next(const PlayState& play)
    {
        // A solution starts only when no script is pending and a level is in play. It begins from
        // the colour currently selected.
        if (script.empty() && play.gameState.levelIndex < levelCount && below(solutionChance) == 0) {
            std::vector<ScriptedEvent> events;
            std::int32_t color = play.gameState.selectedColor;
            appendLevelSolution(events, play.gameState.levelIndex, color);
            script.assign(events.begin(), events.end());
        }
        RandomEvent event{};
        // Noise is drawn even for scripted events, so every field they do not set is random too.
        for (std::size_t i = 0; i < eventSize; i += sizeof(std::uint64_t)) {
            const std::uint64_t noise = random();
            std::memcpy(event.bytes.data() + i, &noise, sizeof noise);
        }
        if (!script.empty()) {
            const ScriptedEvent scripted = script.front();
            script.pop_front();
            return fromScript(event, scripted);
        }
        // Random events are spread evenly over the five kinds.
        event.kind = static_cast<Kind>(below(kindCount));
        switch (event.kind) {
        case Wheel:
            event.setField(offsetof(WheelView, type), mouseWheelEventType);
            event.setField(offsetof(WheelView, y), extremeOrAny(extremeAmounts));
            break;
        case Motion:
            event.setField(offsetof(MotionView, type), mouseMotionEventType);
            event.setField(offsetof(MotionView, x), extremeOrAny(extremeCoordinates));
            event.setField(offsetof(MotionView, y), extremeOrAny(extremeCoordinates));
            break;
        case ButtonUp:
            event.setField(offsetof(ButtonView, type), mouseButtonUpEventType);
            break;
        case KeyDown:
            event.setField(offsetof(KeyboardView, type), keyDownEventType);
            // Three key presses in four carry the next key code in the cycle; the rest keep random
            // noise as the code.
            if (below(4) != 0) {
                event.setField(offsetof(KeyboardView, keysym) + offsetof(KeysymView, sym), keyCodeAt(keyPosition));
                keyPosition = (keyPosition + 1) % keyCodeCount;
            }
            break;
        default:
            // The Unhandled kind gets a type the game does not handle.
            event.setField(offsetof(KeyboardView, type), unhandledType());
            break;
        }
        return event;
    }

    std::uint32_t unhandledType()
    {
        // Half the time a listed type; otherwise any 32-bit value, redrawn until it is none of the
        // five handled types.
        if (below(2) == 0) {
            return pick(unhandledTypes);
        }
        for (;;) {
            const auto type = static_cast<std::uint32_t>(random());
            if (type != quitEventType && type != mouseWheelEventType && type != mouseMotionEventType &&
                type != mouseButtonUpEventType && type != keyDownEventType) {
                return type;
            }
        }
    }

    // Sets the scripted type and fields on top of the noise. Any scripted type other than these
    // three is treated as a button release.
    static RandomEvent fromScript(RandomEvent event, const ScriptedEvent& scripted)
    {
        event.setField(offsetof(KeyboardView, type), scripted.type);
        switch (scripted.type) {
        case mouseWheelEventType:
            event.kind = Wheel;
            event.setField(offsetof(WheelView, y), scripted.first);
            break;
        case mouseMotionEventType:
            event.kind = Motion;
            event.setField(offsetof(MotionView, x), scripted.first);
            event.setField(offsetof(MotionView, y), scripted.second);
            break;
        case keyDownEventType:
            event.kind = KeyDown;
            event.setField(offsetof(KeyboardView, keysym) + offsetof(KeysymView, sym), scripted.first);
            break;
        default:
            event.kind = ButtonUp;
            break;
        }
        return event;
    }
};

// What a painting release must have printed: one well-formed line per cell,
// indexes 0 to n - 1 in order, each with the cell's new value.
std::string expectedPaintTrace(const PlayState& play)
{
    // The trace is built from the board after the event. paints requires the level not to be shown
    // cleared, so the index has not moved and this is the board just painted.
    std::string expected;
    const Level* level = selectLevel(play.levelCatalogue, play.gameState.levelIndex);
    const auto cells = bufferBytes(level->board);
    char line[64];
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Example: a board [0, 3] gives "set: 0 = 0\nset: 1 = 3\n".
        std::snprintf(line, sizeof line, "set: %zu = %d\n", i, static_cast<int>(cells[i]));
        expected += line;
    }
    return expected;
}

bool isPrimary(std::int32_t color)
{
    // The selected colour must always be one of these three.
    return color == Red || color == Green || color == Blue;
}

// The first invariant that this one event broke, or an empty text.
std::string violationOf(const RandomEvent& event, FrameShown shown, const Snapshot& before, const PlayState& play,
                        const std::string& trace)
{
    const Snapshot after = takeSnapshot(play);
    const GameState& was = before.gameState;
    const GameState& is = after.gameState;

    // Checked first, for every event.
    if (!isPrimary(is.selectedColor)) {
        return "selectedColor became " + std::to_string(is.selectedColor);
    }
    // The level index never goes back and never passes levelCount, the index of the final screen.
    if (is.levelIndex < was.levelIndex || is.levelIndex > levelCount) {
        return "levelIndex went from " + std::to_string(was.levelIndex) + " to " + std::to_string(is.levelIndex);
    }
    // Only a release on a level shown as cleared moves on to the next level.
    const bool advances = event.kind == ButtonUp && !shown.finalScreen && shown.levelCleared;
    // Example: from level 2 an advancing release must give 3, and any other event must leave it at
    // 2.
    if (is.levelIndex != was.levelIndex + (advances ? 1 : 0)) {
        return "levelIndex went from " + std::to_string(was.levelIndex) + " to " + std::to_string(is.levelIndex) +
               (advances ? " on an advancing release" : " without an advancing release");
    }
    // On the final screen inPlay is levelCount, which matches no board, so every board must stay
    // unchanged.
    const std::size_t inPlay = shown.finalScreen ? levelCount : static_cast<std::size_t>(was.levelIndex);
    for (std::size_t k = 0; k < levelCount; ++k) {
        if (after.lengths[k] != before.lengths[k]) {
            return "board " + std::to_string(k) + " changed its length";
        }
        for (std::size_t i = 0; i < after.lengths[k]; ++i) {
            if (after.cells[k][i] > grayValue) {
                return "board " + std::to_string(k) + " holds " + std::to_string(after.cells[k][i]);
            }
        }
        // Boards other than the one in play may change neither their buffer nor their bytes.
        if (k != inPlay && (after.boards[k] != before.boards[k] || after.cells[k] != before.cells[k])) {
            return "board " + std::to_string(k) + " changed while level " + std::to_string(inPlay) + " was in play";
        }
    }

    // A release on an uncleared level paints; the s key on a level clears.
    const bool paints = event.kind == ButtonUp && !shown.finalScreen && !shown.levelCleared;
    const bool clears = event.kind == KeyDown && !shown.finalScreen && event.keyCode() == keyCodeS;
    // Only painting may print anything.
    if (!paints && !trace.empty()) {
        return "an event that does not paint printed \"" + trace.substr(0, 40) + "\"";
    }
    // The board in play may only be replaced by painting or clearing.
    if (!paints && !clears && inPlay < levelCount && after.boards[inPlay] != before.boards[inPlay]) {
        return "an event that neither paints nor clears replaced the board";
    }
    // These events may change nothing in the game state except the level index when advancing.
    if (shown.finalScreen || event.kind == Unhandled || event.kind == KeyDown || event.kind == ButtonUp) {
        const GameState expected = advances ? GameState{was.selectedColor, was.hoverCol, was.hoverRow,
                                                        was.levelIndex + 1}
                                            : was;
        if (is != expected) {
            return "the game state changed on an event that may not change it";
        }
    }
    if (event.kind == Wheel && !shown.finalScreen) {
        const std::int32_t y = event.wheelY();
        // One wheel event moves the colour at most one step: from c to c, 2c or c / 2.
        const bool oneStep = is.selectedColor == was.selectedColor || is.selectedColor == was.selectedColor * 2 ||
                             is.selectedColor * 2 == was.selectedColor;
        // A positive turn may not lower the colour, a negative one may not raise it, and a zero
        // turn must leave it. The hover cell may not move either.
        const bool rightWay = (y > 0 && is.selectedColor >= was.selectedColor) ||
                              (y < 0 && is.selectedColor <= was.selectedColor) ||
                              (y == 0 && is.selectedColor == was.selectedColor);
        if (!oneStep || !rightWay || is.hoverCol != was.hoverCol || is.hoverRow != was.hoverRow) {
            return "a wheel turn of " + std::to_string(y) + " took the colour from " +
                   std::to_string(was.selectedColor) + " to " + std::to_string(is.selectedColor);
        }
    }
    // Motion may move the hover cell but not the colour.
    if (event.kind == Motion && !shown.finalScreen && is.selectedColor != was.selectedColor) {
        return "a pointer motion changed the colour";
    }
    if (clears) {
        // After s, every cell of the level in play must be 0.
        for (std::size_t i = 0; i < after.lengths[inPlay]; ++i) {
            if (after.cells[inPlay][i] != 0) {
                return "the s key left cell " + std::to_string(i) + " painted";
            }
        }
    }
    if (paints) {
        for (std::size_t i = 0; i < after.lengths[inPlay]; ++i) {
            const std::uint8_t old = before.cells[inPlay][i];
            const std::uint8_t now = after.cells[inPlay][i];
            // Each cell stays as it was or gains the selected colour's bits. Example: old 1 with
            // colour 2 may only become 1 or 3.
            if (now != old && now != (old | was.selectedColor)) {
                return "painting with " + std::to_string(was.selectedColor) + " turned cell " + std::to_string(i) +
                       " from " + std::to_string(old) + " into " + std::to_string(now);
            }
        }
        // After the cell checks, the printed lines must list the whole board as it now is.
        const std::string expected = expectedPaintTrace(play);
        if (trace != expected) {
            return "a painting release printed \"" + trace.substr(0, 200) + "\" instead of \"" +
                   expected.substr(0, 200) + "\"";
        }
    }
    return {};
}

// How far the random play got, to show that it went everywhere.
struct Progress {
    // Events sent, counted per kind.
    std::array<std::uint64_t, kindCount> events{};
    // How many frames each level was shown cleared.
    std::array<std::uint64_t, levelCount> clearedFrames{};
    std::uint64_t finalFrames = 0;
    std::uint64_t paints = 0;
    std::uint64_t clears = 0;

    // Only the event counts end the loop; level and screen coverage are asserted after it.
    bool enough() const
    {
        for (const std::uint64_t count : events) {
            if (count < eventsPerKind) {
                return false;
            }
        }
        return true;
    }
};

PlayState freshPlay()
{
    return PlayState{initialGameState, buildLevelCatalogue()};
}

TEST(RandomEvents, EveryKindOfEventKeepsTheGameWithinItsInvariants)
{
    EventSource source;
    Progress progress;
    PlayState play = freshPlay();
    std::string violation;
    std::uint64_t eventNumber = 0;
    std::uint64_t eventsOnFinalScreen = 0;
    {
        // Captures standard output; take() returns what was printed since the last call, so each
        // trace belongs to one event.
        testing::StdoutCapture tap;
        while (violation.empty() && !progress.enough()) {
            // The script is cleared as well, so a leftover solution is not played into the new
            // game.
            if (eventsOnFinalScreen == finalScreenEvents) {
                play = freshPlay();
                source.script.clear();
                eventsOnFinalScreen = 0;
            }
            // What the frame loop would have drawn before this event.
            const FrameShown shown =
                frameShownOf(selectLevel(play.levelCatalogue, play.gameState.levelIndex));
            if (!shown.finalScreen) {
                // A bool adds 0 or 1.
                progress.clearedFrames[static_cast<std::size_t>(play.gameState.levelIndex)] += shown.levelCleared;
            } else {
                ++progress.finalFrames;
                ++eventsOnFinalScreen;
            }

            // The event is drawn before the snapshot; next() only reads play.
            const RandomEvent event = source.next(play);
            const Snapshot before = takeSnapshot(play);
            EventViews views;
            const EventRecord record = recordOf(event, views);
            // play is moved into the handler and replaced by its result.
            play = handleEvent(record, std::move(play), shown);

            const std::string trace = tap.take();
            violation = violationOf(event, shown, before, play, trace);
            if (!violation.empty()) {
                violation = "event " + std::to_string(eventNumber) + " (" + kindNames[event.kind] + ", type " +
                            std::to_string(event.type()) + "): " + violation;
            }
            ++progress.events[event.kind];
            // Every non-empty trace counts as a paint.
            progress.paints += !trace.empty();
            progress.clears += event.kind == KeyDown && event.keyCode() == keyCodeS && !shown.finalScreen;
            ++eventNumber;
        }
    }

    // A broken invariant stops the test before the coverage checks.
    ASSERT_EQ(violation, "");
    for (std::size_t kind = 0; kind < kindCount; ++kind) {
        EXPECT_GE(progress.events[kind], eventsPerKind) << kindNames[kind];
    }
    for (std::size_t k = 0; k < levelCount; ++k) {
        EXPECT_GT(progress.clearedFrames[k], 0U) << "level " << k << " was never shown cleared";
    }
    EXPECT_GT(progress.finalFrames, 0U) << "the final screen was never reached";
    // More than half of the releases must have painted, which shows that most of them landed on
    // uncleared levels.
    EXPECT_GT(progress.paints, progress.events[ButtonUp] / 2);
    EXPECT_GT(progress.clears, 0U);
}

}  // namespace
}  // namespace kalvor::stress
