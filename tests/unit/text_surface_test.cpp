// Text rendered to a surface: the missing-font line, the colour's low bytes and the size queries.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/sdl_owners.hpp"
#include "runtime/text_surface.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// The build puts the game's fonts beside the tests' working directory.
constexpr const char* regularFontFile = "NotoSans-Regular.ttf";
// The point size used with regularFontFile throughout these tests.
constexpr int regularFontSize = 15;

// TTF is initialised before each test and shut down after it.
class TextSurface : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(TextSurface, MissingFontWritesOneLinePerText)
{
    testing::StdoutCapture capture;
    // A null font still returns something owned here. Each such call must print its own line.
    const OwnedSurface first{rt_render_text(nullptr, "Level cleared!", 255, 255, 255)};
    const OwnedSurface second{rt_render_text(nullptr, "00 / 09", 255, 255, 255)};
    EXPECT_EQ(capture.text(), "no font!!\nno font!!\n");
}

// Components are passed as int32, and the expected values are the bytes that must appear in the
// pixels.
struct ColourCase {
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
    Uint8 expectedRed;
    Uint8 expectedGreen;
    Uint8 expectedBlue;
};

class TextColour : public TextSurface, public ::testing::WithParamInterface<ColourCase> {};

// The low byte of each component is expected. For example, 266 gives 10, -156 gives 100, 256 gives
// 0 and -1 gives 255.
TEST_P(TextColour, RendersOpaqueTextInTheLowBytesOfTheColour)
{
    const ColourCase& colour = GetParam();
    const OwnedFont font{TTF_OpenFont(regularFontFile, regularFontSize)};
    ASSERT_NE(font, nullptr) << TTF_GetError();

    testing::StdoutCapture capture;
    const OwnedSurface surface{rt_render_text(font.get(), "Kalvor", colour.red, colour.green, colour.blue)};
    // A real font must print nothing.
    EXPECT_EQ(capture.text(), "");
    ASSERT_NE(surface, nullptr) << TTF_GetError();

    int expectedWidth = 0;
    int expectedHeight = 0;
    // Only the width is matched exactly against TTF_SizeText. The height is only required to be
    // positive.
    ASSERT_EQ(TTF_SizeText(font.get(), "Kalvor", &expectedWidth, &expectedHeight), 0);
    EXPECT_EQ(rt_surface_width(surface.get()), surface->w);
    EXPECT_EQ(rt_surface_height(surface.get()), surface->h);
    EXPECT_EQ(rt_surface_width(surface.get()), expectedWidth);
    EXPECT_GT(rt_surface_height(surface.get()), 0);

    // Four bytes per pixel lets each row be read as Uint32 values.
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    ASSERT_EQ(SDL_LockSurface(surface.get()), 0);
    int opaquePixels = 0;
    for (int y = 0; y < surface->h; ++y) {
        // Rows start at multiples of the pitch, which can exceed w·4 bytes.
        const auto* rowBytes = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const auto* row = reinterpret_cast<const Uint32*>(rowBytes);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint8 a = 0;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            // Only pixels with some coverage carry a colour requirement. Fully transparent ones
            // are skipped.
            if (a > 0) {
                EXPECT_EQ(r, colour.expectedRed);
                EXPECT_EQ(g, colour.expectedGreen);
                EXPECT_EQ(b, colour.expectedBlue);
            }
            opaquePixels += a == SDL_ALPHA_OPAQUE ? 1 : 0;
        }
    }
    SDL_UnlockSurface(surface.get());
    // At least one pixel must be fully opaque, which rules out a blank or entirely faint render.
    EXPECT_GT(opaquePixels, 0);
}

// Out-of-range components keep their low 8 bits; the second case tells every
// component from the others, so a swap of any two shows.
INSTANTIATE_TEST_SUITE_P(Colours, TextColour,
                         ::testing::Values(ColourCase{256, -1, 255, 0, 255, 255},
                                           ColourCase{266, -156, 200, 10, 100, 200}));

}  // namespace
}  // namespace kalvor
