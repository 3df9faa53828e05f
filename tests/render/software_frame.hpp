// An 800x600 frame drawn by SDL's software renderer, with the game's fonts and pixel read-back.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.hpp"
#include "game/level_catalogue.hpp"
#include "game/level_selection.hpp"
#include "game/render_context.hpp"
#include "render/frame_geometry.hpp"
#include "runtime/sdl_owners.hpp"

namespace kalvor::testing {

// One RGBA sample with each channel as an int from 0 to 255, as pixelAt reads it back; the
// defaulted == compares all four channels exactly.
struct Pixel {
    int red;
    int green;
    int blue;
    int alpha;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a Pixel in failure
// messages and in PrintToString.
inline void PrintTo(const Pixel& p, std::ostream* out)
{
    *out << "(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
}

// The pixel expected where a palette colour was drawn fully opaque, so alpha is fixed at 255.
inline Pixel opaquePixel(Rgb rgb)
{
    return Pixel{rgb.red, rgb.green, rgb.blue, 255};
}

// Expected wherever no region lies; frameMatches uses it for the background.
inline constexpr Pixel transparent{0, 0, 0, 0};
inline constexpr Pixel white{255, 255, 255, 255};

// What the black rectangle of alpha 150 makes of a pixel: dst = src * a + dst * (1 - a).
inline Pixel dimmed(Pixel under)
{
    // a is 150/255, so 1 - a is 105/255, about 0.412.
    constexpr double a = 150.0 / 255.0;
    // The source is black, so the src * a term is zero for the colour channels; the + 0.5 rounds
    // to nearest. Example: 255 gives 255 * 105/255 + 0.5 = 105.5, which truncates to 105.
    const auto blend = [&](int channel) { return static_cast<int>(channel * (1.0 - a) + 0.5); };
    // The alpha channel blends a source alpha of 255. A transparent pixel under the dimming comes
    // out as alpha 150, and an opaque one as 150 + 105 = 255.
    return Pixel{blend(under.red), blend(under.green), blend(under.blue),
                 static_cast<int>(255.0 * a + under.alpha * (1.0 - a) + 0.5)};
}

// Alpha is not looked at, and all three colour channels must reach 200: (210, 220, 205) counts,
// while (255, 255, 150) does not.
inline bool isWhitish(Pixel p)
{
    constexpr int bright = 200;
    return p.red >= bright && p.green >= bright && p.blue >= bright;
}

// One expected region of the frame, in drawing order; a later one covers an
// earlier one. A region without a colour is a text box: its pixels are not
// exact, but some of them must be white-ish.
struct Region {
    // Used only in failure messages.
    std::string name;
    // Covers x in [rect.x, rect.x + rect.w) and y in [rect.y, rect.y + rect.h).
    Rect rect;
    // No value marks the region as a text box.
    std::optional<Pixel> colour;
};

// The size text takes when rendered with font.
inline Rect textSize(TTF_Font* font, const char* text)
{
    // Zero-initialised, so the rect is 0x0 if the size call leaves them untouched.
    int width = 0;
    int height = 0;
    TTF_SizeText(font, text, &width, &height);
    // x and y are 0; callers only use w and h to place the text.
    return Rect{0, 0, width, height};
}

// Text with its left edge at left, centred in the 32-pixel band from bandTop.
inline Rect bandTextBox(TTF_Font* font, const char* text, std::int32_t left, std::int32_t bandTop)
{
    const Rect size = textSize(font, text);
    // Example: a text 20 high in the band from 100 gets top 100 + 6 = 106. A text 33 high gets (32
    // - 33) / 2 = 0, because the division truncates toward zero, so its top is 100.
    return Rect{left, bandTop + (32 - size.h) / 2, size.w, size.h};
}

// Text centred in the 800x600 window.
inline Rect centredTextBox(TTF_Font* font, const char* text)
{
    const Rect size = textSize(font, text);
    // Example: a text 101 wide starts at (800 - 101) / 2 = 349.
    return Rect{(800 - size.w) / 2, (600 - size.h) / 2, size.w, size.h};
}

// A fixture that draws into an in-memory ARGB8888 surface through the software renderer, so that
// tests read the frame back pixel by pixel without a window. Each test gets its own SDL, TTF,
// surface, renderer and fonts.
class SoftwareFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both libraries are initialised here and quit in TearDown, so every test starts from
        // fresh library state.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // A 32-bit ARGB8888 surface lets pixelAt read each pixel as one Uint32.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface_) << SDL_GetError();
        // The renderer draws into surface_, so the surface must outlive it; TearDown destroys them
        // in that order.
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        // The font paths are relative, so they resolve against the working directory of the test
        // run.
        regularFont_.reset(TTF_OpenFont("NotoSans-Regular.ttf", 15));
        boldFont_.reset(TTF_OpenFont("NotoSans-Bold.ttf", 20));
        // A fatal assertion in SetUp skips the test body, but TearDown still runs with whatever
        // SetUp managed to create.
        ASSERT_TRUE(regularFont_) << "run from the build directory: " << TTF_GetError();
        ASSERT_TRUE(boldFont_) << "run from the build directory: " << TTF_GetError();
    }

    void TearDown() override
    {
        // The surface check covers a SetUp that failed before the surface was made.
        if (HasFailure() && surface_) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(test->test_suite_name()) + "_" + test->name();
            // Parameterised test and suite names contain '/', which would turn the file name into
            // a subdirectory path.
            for (char& c : name) {
                if (c == '/') {
                    c = '_';
                }
            }
            const std::filesystem::path path = std::filesystem::current_path() / ("failed_frame_" + name + ".bmp");
            SDL_SaveBMP(surface_.get(), path.c_str());
            std::cerr << "frame saved to " << path << "\n";
        }
        // Fonts are closed before TTF_Quit, the renderer is destroyed before its surface, and all
        // of them before SDL_Quit.
        boldFont_.reset();
        regularFont_.reset();
        renderer_.reset();
        surface_.reset();
        TTF_Quit();
        SDL_Quit();
    }

    // Borrows raw pointers from the owners below, so the context is only usable while this fixture
    // holds them.
    RenderContext context() const { return RenderContext{renderer_.get(), regularFont_.get(), boldFont_.get()}; }

    // Requires 0 <= x < windowWidth and 0 <= y < windowHeight. The row offset uses pitch, which is
    // bytes per row and may be more than width * 4.
    Pixel pixelAt(int x, int y) const
    {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint8 a = 0;
        // Decoding through the surface's format makes the result independent of how ARGB8888 is
        // laid out in memory.
        SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
        return Pixel{r, g, b, a};
    }

    // Compares every pixel of the frame with the regions (later ones on top;
    // transparent where none lies). When dimmedUnder is set, every region
    // before it and the background are expected under the dimming, and text
    // boxes below it must hold no white-ish pixel any more.
    ::testing::AssertionResult frameMatches(const std::vector<Region>& regions,
                                            std::optional<std::size_t> dimmedUnder = std::nullopt) const
    {
        // Allows a difference of 1 per channel between dimmed()'s double arithmetic and the
        // renderer's own blend.
        constexpr int dimmingTolerance = 1;
        // A visible text box must show at least this many white-ish pixels to count as drawn.
        constexpr int minimumTextPixels = 10;
        // Indexed like regions; a pixel counts only for the region on top at that pixel.
        std::vector<int> whitishInBox(regions.size(), 0);
        int mismatches = 0;
        std::string firstMismatch;
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = 0; x < windowWidth; ++x) {
                const Pixel actual = pixelAt(x, y);
                std::optional<std::size_t> top;
                // Every containing region overwrites top, so the last one in the list wins,
                // matching drawing order.
                for (std::size_t r = 0; r < regions.size(); ++r) {
                    const Rect& rect = regions[r].rect;
                    if (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h) {
                        top = r;
                    }
                }
                // The background and every region before dimmedUnder lie under the dimming;
                // dimmedUnder itself and later regions are drawn above it.
                const bool underDimming = dimmedUnder && (!top || *top < *dimmedUnder);
                std::optional<Pixel> expected = top ? regions[*top].colour : transparent;
                // Inside a text box, non-white-ish pixels are accepted as they are. A white-ish
                // one is counted, and if the box lies under the dimming it falls through with no
                // expected value, so ok stays false and it is reported as a mismatch.
                if (top && !expected) {
                    if (isWhitish(actual)) {
                        ++whitishInBox[*top];
                        if (!underDimming) {
                            continue;
                        }
                    } else {
                        continue;
                    }
                }
                bool ok = false;
                // Under the dimming the colour is matched within the tolerance, and expected
                // becomes the dimmed colour so that the message shows it.
                if (expected && underDimming) {
                    const Pixel want = dimmed(*expected);
                    ok = std::abs(actual.red - want.red) <= dimmingTolerance &&
                         std::abs(actual.green - want.green) <= dimmingTolerance &&
                         std::abs(actual.blue - want.blue) <= dimmingTolerance &&
                         std::abs(actual.alpha - want.alpha) <= dimmingTolerance;
                    expected = want;
                } else if (expected) {
                    ok = actual == *expected;
                }
                // Every mismatch is counted, but only the first is described; the post-increment
                // makes the count 0 exactly once.
                if (!ok && mismatches++ == 0) {
                    std::ostringstream out;
                    out << "pixel (" << x << ", " << y << ") in "
                        << (top ? regions[*top].name : std::string("the background")) << ": got "
                        << ::testing::PrintToString(actual);
                    if (expected) {
                        out << ", expected " << ::testing::PrintToString(*expected);
                    } else {
                        out << ", a white-ish text pixel under the dimming";
                    }
                    firstMismatch = out.str();
                }
            }
        }
        // Text counts are only checked when every pixel matched, so a text failure always comes
        // from an otherwise exact frame.
        if (mismatches > 0) {
            return ::testing::AssertionFailure() << mismatches << " pixels differ; first: " << firstMismatch;
        }
        for (std::size_t r = 0; r < regions.size(); ++r) {
            // Text boxes under the dimming need no white-ish pixels; any they had already failed
            // above.
            const bool visibleText = !regions[r].colour && !(dimmedUnder && r < *dimmedUnder);
            if (visibleText && whitishInBox[r] < minimumTextPixels) {
                return ::testing::AssertionFailure()
                       << "text box " << regions[r].name << " holds only " << whitishInBox[r] << " white-ish pixels";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Destroyed in reverse order of declaration, which matches the explicit order in TearDown.
    OwnedSurface surface_;
    OwnedRenderer renderer_;
    OwnedFont regularFont_;
    OwnedFont boldFont_;
};

// Where a level frame's panel and swatches are expected, for its board side.
struct FrameLayout {
    // The panel is a square of side panelSize with its top-left corner at (panelOrigin,
    // panelOrigin).
    std::int32_t panelOrigin;
    std::int32_t panelSize;
    // The left edge of the goal swatches; goal texts start 44 pixels to its right.
    std::int32_t hudX;
    // The top-left corner of the 32x32 swatch of the selected colour.
    Point selectedSwatch;
};

// The regions of a level frame, in drawing order: panel, cells (the preview
// cells in the selected colour), goal swatches and, when the fonts are there,
// goal texts, selected swatch, title.
inline std::vector<Region> levelRegions(const FrameLayout& layout, const Level& level, const GameState& gameState,
                                        const std::set<std::int32_t>& previewCells,
                                        const std::vector<std::string>& goalTexts, TTF_Font* regularFont)
{
    std::vector<Region> regions;
    // The panel comes first, so the cells, swatches and texts cover it.
    const Rect panel{layout.panelOrigin, layout.panelOrigin, layout.panelSize, layout.panelSize};
    regions.push_back({"the panel", panel, white});
    const auto cells = bufferBytes(level.board);
    const std::int32_t side = boardSideOf(level.board);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(cells.size()); ++i) {
        // Each board byte is read as a signed 8-bit value before it is looked up in the palette.
        const auto cell = static_cast<std::int8_t>(cells[static_cast<std::size_t>(i)]);
        // Preview cells show the selected colour in place of their stored value.
        const std::int32_t value = previewCells.contains(i) ? gameState.selectedColor : cell;
        regions.push_back({"cell " + std::to_string(i), cellRect(side, i), opaquePixel(paletteColor(value))});
    }
    for (std::size_t j = 0; j < level.goals.size(); ++j) {
        // The goal swatches are 36 pixels apart, a 32-pixel swatch plus a gap of 4. Example: goal
        // 2 has its top at panelOrigin + 72.
        const std::int32_t top = layout.panelOrigin + 36 * static_cast<std::int32_t>(j);
        regions.push_back({"goal swatch " + std::to_string(j), {layout.hudX, top, 32, 32},
                           opaquePixel(paletteColor(level.goals[j].colorMask))});
        if (regularFont != nullptr) {
            // goalTexts.at throws if there are fewer texts than goals. Each text is centred in the
            // same 32-pixel band as its swatch.
            regions.push_back({"goal text " + goalTexts.at(j),
                               bandTextBox(regularFont, goalTexts.at(j).c_str(), layout.hudX + 44, top),
                               std::nullopt});
        }
    }
    // Pushed after the cells and goals, so it covers them where they overlap.
    regions.push_back({"the selected swatch", {layout.selectedSwatch.x, layout.selectedSwatch.y, 32, 32},
                       opaquePixel(paletteColor(gameState.selectedColor))});
    if (regularFont != nullptr) {
        // The title starts at x 96, centred in the band from y 32.
        regions.push_back({"the title", bandTextBox(regularFont, level.name, 96, 32), std::nullopt});
    }
    return regions;
}

// Cell values 0, 1, ..., period - 1, 0, 1, ... for count cells.
inline std::vector<std::uint8_t> cellsRepeating(std::size_t count, std::uint8_t period)
{
    // Example: count 5 and period 3 give 0, 1, 2, 0, 1. The period must be at least 1.
    std::vector<std::uint8_t> cells(count);
    for (std::size_t i = 0; i < count; ++i) {
        cells[i] = static_cast<std::uint8_t>(i % period);
    }
    return cells;
}

// A catalogue whose board at levelIndex holds the given cell values.
inline LevelCatalogue catalogueWithBoard(std::int32_t levelIndex, const std::vector<std::uint8_t>& cells)
{
    // The new buffer has as many bytes as cells. It replaces the board at levelIndex of a freshly
    // built catalogue through replaceBoard.
    OwnedBuffer board{rt_buffer_new(cells.size())};
    std::copy(cells.begin(), cells.end(), bufferData(board.get()));
    return replaceBoard(buildLevelCatalogue(), levelIndex, std::move(board));
}

}  // namespace kalvor::testing
