// Numbers put together from a font's characters draw exactly as the font draws them, in the
// game's own fonts at the sizes and outlines labels use.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "Engine/Log.h"
#include "Platform/Sdl/DigitAtlas.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/OwnedTexture.h"

namespace window_test {
namespace {

// Each case builds one atlas from a font and colour, then renders every sample string twice, once
// by SDL_ttf and once by the atlas, and holds the two equal in size and then in every pixel byte,
// alpha included.
TEST(DigitAtlas, NumbersComposeAsTheFontDrawsThem) {
    TTF_Init();
    {
        // This block ends before TTF_Quit, so the font library is destroyed while SDL_ttf is still
        // running.
        engine::Log log;
        sdl::FontLibrary fonts(log);
        const SDL_Color gold{255, 214, 90, 255};
        const SDL_Color rim{40, 20, 10, 160};
        struct Case {
            bool bold;
            int pixels;
            int outline;
            SDL_Color color;
        };
        for (const Case& c :
             {Case{true, 24, 0, gold}, Case{true, 61, 0, gold}, Case{false, 37, 0, gold},
              Case{true, 48, 4, rim}, Case{true, 130, 9, rim}, Case{false, 17, 2, gold}}) {
            SCOPED_TRACE(std::to_string(c.pixels) + " px, outline " + std::to_string(c.outline));
            TTF_Font* font = fonts.Get(sdl::Script::Latin, c.bold, c.pixels, c.outline);
            ASSERT_NE(font, nullptr);
            sdl::DigitAtlas atlas;
            ASSERT_TRUE(atlas.Make(font, c.color));
            // The lone space has a width but no ink, so it checks spacing on its own.
            for (const char* words : {"29.9", "0", "x1.25", "-7", " ", "1234567890", "12/40"}) {
                SCOPED_TRACE(words);
                const sdl::OwnedSurface drawn(TTF_RenderUTF8_Blended(font, words, c.color));
                ASSERT_NE(drawn, nullptr);
                ASSERT_EQ(atlas.Width(words), drawn->w);
                ASSERT_EQ(atlas.height(), drawn->h);
                // SDL clears a new surface to zero, so pixels Compose leaves alone count as fully
                // transparent; the format is the one SDL_ttf's blended rendering returns, which
                // lets raw bytes be compared.
                const sdl::OwnedSurface composed(SDL_CreateRGBSurfaceWithFormat(
                    0, drawn->w, drawn->h, 32, SDL_PIXELFORMAT_ARGB8888));
                atlas.Compose(words, *composed);
                for (int row = 0; row < drawn->h; ++row) {
                    // Rows are compared one at a time because the pitches may differ: a row 10
                    // pixels wide compares 40 bytes and ignores any padding after them.
                    ASSERT_EQ(
                        std::memcmp(
                            static_cast<const char*>(drawn->pixels) + row * drawn->pitch,
                            static_cast<const char*>(composed->pixels) + row * composed->pitch,
                            static_cast<std::size_t>(drawn->w) * 4),
                        0)
                        << "row " << row;
                }
            }
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace window_test
