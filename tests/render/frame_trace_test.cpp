// What drawing a frame writes to standard output: goal-text traces and the missing-font line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame_loop.hpp"
#include "render/board_view.hpp"
#include "render/overlay.hpp"
#include "software_frame.hpp"
#include "stdout_capture.hpp"

namespace kalvor::testing {
namespace {

// Matches the line rt_render_text writes for each text it is asked to render with a null font.
constexpr const char* noFont = "no font!!\n";

// The trace lines the traced store prints while a goal text is built.
std::string traceOf(const std::string& goalText)
{
    // Each character i yields "set: i = <code>"; for "00 / 09" the first line is "set: 0 = 48" and
    // there are seven lines in all.
    std::string lines;
    for (std::size_t i = 0; i < goalText.size(); ++i) {
        lines += "set: " + std::to_string(i) + " = " + std::to_string(static_cast<int>(goalText[i])) + "\n";
    }
    return lines;
}

// Level 0's 6x6 board with three Red cells (0 to 2) and twelve Green cells (20 to 31), so the
// first two goal texts read 03 and 12 while the third stays 00.
std::vector<std::uint8_t> levelZeroPainted()
{
    std::vector<std::uint8_t> cells(36, Empty);
    for (std::size_t i = 0; i < 3; ++i) {
        cells[i] = Red;
    }
    for (std::size_t i = 20; i < 32; ++i) {
        cells[i] = Green;
    }
    return cells;
}

// One frame drawn on a board: the level slot, its cells, whether the board must count as cleared,
// and the expected goal texts.
struct TraceCase {
    const char* name;
    std::int32_t levelIndex;
    std::vector<std::uint8_t> cells;
    bool cleared;
    std::vector<std::string> goalTexts;  // in goal order
};

void PrintTo(const TraceCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<TraceCase>& traceCases()
{
    static const std::vector<TraceCase> cases{
        {"FirstFrame", 0, std::vector<std::uint8_t>(36, Empty), false, {"00 / 09", "00 / 09", "00 / 09"}},
        {"PaintedBoardInGoalOrder", 0, levelZeroPainted(), false, {"03 / 09", "12 / 09", "00 / 09"}},
        {"ClearedLevel", 3, std::vector<std::uint8_t>(9, Gray), true, {"09 / 09"}},
        {"SevenGoals", 4, cellsRepeating(49, 8), false,
         {"06 / 09", "06 / 04", "06 / 04", "06 / 06", "06 / 06", "06 / 06", "06 / 06"}},
    };
    return cases;
}

class FrameTrace : public SoftwareFrame, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(FrameTrace, SevenLinesPerGoalLineInGoalOrderAndNothingElse)
{
    const TraceCase& c = GetParam();
    const LevelCatalogue catalogue = catalogueWithBoard(c.levelIndex, c.cells);
    const Level& level = catalogue[static_cast<std::size_t>(c.levelIndex)];
    // Guards that the chosen cells really produce the cleared state that drawFrame is told about.
    ASSERT_EQ(isLevelCleared(level), c.cleared);

    std::string expected;
    for (const std::string& text : c.goalTexts) {
        expected += traceOf(text);
    }
    // Every frame recounts and reformats: a second frame prints the same again.
    for (int frame = 0; frame < 2; ++frame) {
        StdoutCapture capture;
        beginFrame(context());
        drawFrame(context(), level, initialGameState, c.cleared);
        const std::string output = capture.text();
        EXPECT_EQ(output, expected) << "frame " << frame;
        // Seven characters per goal text, one trace line each; for example, three goals give 21
        // lines.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), static_cast<long>(7 * c.goalTexts.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameTrace, ::testing::ValuesIn(traceCases()),
                         [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

class FinalScreenTrace : public SoftwareFrame {};

// The final screen builds no goal text, so the traced store prints nothing.
TEST_F(FinalScreenTrace, PrintsNothing)
{
    StdoutCapture capture;
    beginFrame(context());
    finalScreen(context());
    EXPECT_EQ(capture.text(), "");
}

// Fonts that did not open: one missing-font line per text, and the rest of
// the frame still drawn.
struct MissingFontCase {
    // The name of the case.
    const char* name;
    // Whether the regular font is available to the frame.
    bool regularOpen;
    // Whether the bold font is available to the frame.
    bool boldOpen;
    // Whether level 3 is drawn cleared rather than level 0 drawn uncleared.
    bool cleared;
    // The exact standard output expected from drawing the frame.
    std::string output;
};

void PrintTo(const MissingFontCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<MissingFontCase>& missingFontCases()
{
    // Each goal text's trace comes before its missing-font line.
    const std::string emptyLevelZero = traceOf("00 / 09");
    const std::string clearedLevelThree = traceOf("09 / 09");
    // NoFontsOnLevelZero expects four missing-font lines: one for each of the three goal texts and
    // one for the title. When only the bold font is missing on level 0, no line appears, so that
    // frame renders nothing in bold. On a cleared level, the bold font serves only the cleared
    // message.
    static const std::vector<MissingFontCase> cases{
        {"NoFontsOnLevelZero", false, false, false,
         emptyLevelZero + noFont + emptyLevelZero + noFont + emptyLevelZero + noFont + noFont},
        {"NoFontsOnAClearedLevel", false, false, true, clearedLevelThree + noFont + noFont + noFont},
        {"NoBoldFontOnAClearedLevel", true, false, true, clearedLevelThree + noFont},
        {"NoRegularFontOnAClearedLevel", false, true, true, clearedLevelThree + noFont + noFont},
        {"NoBoldFontOnLevelZero", true, false, false, emptyLevelZero + emptyLevelZero + emptyLevelZero},
    };
    return cases;
}

class MissingFont : public SoftwareFrame, public ::testing::WithParamInterface<MissingFontCase> {};

TEST_P(MissingFont, OneLinePerTextAndTheBoardIsStillDrawn)
{
    const MissingFontCase& c = GetParam();
    // Cleared cases use level 3 filled with Gray; the others use the catalogue's level 0, whose
    // empty board traces "00 / 09".
    const std::int32_t levelIndex = c.cleared ? 3 : 0;
    const LevelCatalogue catalogue =
        c.cleared ? catalogueWithBoard(3, std::vector<std::uint8_t>(9, Gray)) : buildLevelCatalogue();
    const Level& level = catalogue[static_cast<std::size_t>(levelIndex)];
    // The fixture's renderer is reused, with a null in place of each font that the case marks as
    // not open.
    const RenderContext fonts{renderer_.get(), c.regularOpen ? regularFont_.get() : nullptr,
                              c.boldOpen ? boldFont_.get() : nullptr};

    StdoutCapture capture;
    beginFrame(fonts);
    drawFrame(fonts, level, initialGameState, c.cleared);
    EXPECT_EQ(capture.text(), c.output);

    // Pixels are checked only when the regular font is missing, so the expected regions hold no
    // goal texts and no title.
    if (!c.regularOpen) {
        const FrameLayout layout =
            c.cleared ? FrameLayout{91, 106, 229, {128, 229}} : FrameLayout{90, 205, 327, {176, 327}};
        const std::set<std::int32_t> preview =
            c.cleared ? std::set<std::int32_t>{} : std::set<std::int32_t>{0, 1, 6, 7};
        // Level 0 is drawn with the initial state, whose brush covers cells 0, 1, 6 and 7; a
        // cleared level shows no brush.
        std::vector<Region> regions = levelRegions(layout, level, initialGameState, preview, {}, nullptr);
        const std::size_t dimmedUnder = regions.size();
        if (c.cleared && c.boldOpen) {
            regions.push_back(
                {"the cleared message", centredTextBox(boldFont_.get(), "Level cleared!"), std::nullopt});
        }
        // Only a cleared frame is dimmed, above all regions built so far.
        EXPECT_TRUE(frameMatches(regions, c.cleared ? std::optional<std::size_t>{dimmedUnder} : std::nullopt));
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, MissingFont, ::testing::ValuesIn(missingFontCases()),
                         [](const ::testing::TestParamInfo<MissingFontCase>& info) { return info.param.name; });

// Without the bold font, the congratulation gives the only missing-font line.
TEST_F(MissingFont, FinalScreenWithoutTheBoldFontPrintsOneLineAndStillDims)
{
    const RenderContext fonts{renderer_.get(), regularFont_.get(), nullptr};
    StdoutCapture capture;
    beginFrame(fonts);
    finalScreen(fonts);
    EXPECT_EQ(capture.text(), noFont);
    // No regions under index 0: the frame must be the dimming alone.
    EXPECT_TRUE(frameMatches({}, 0));
}

}  // namespace
}  // namespace kalvor::testing
