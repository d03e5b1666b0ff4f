// Only a few fonts stay open, the one used longest ago set to the size asked for: a font set
// from another size must draw exactly what a freshly opened one draws (advances, shaping and
// outline included), and the fonts a text holds at once stay as they were.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/Utf8Script.h"

namespace window_test {
namespace {

struct Sample {
    sdl::Script script;
    const char* words;
};

const Sample kSamples[] = {
    {sdl::Script::Latin, "Tay vật Ngọc Ánh AVAWA 1,234"},
    {sdl::Script::Cyrillic, "Армрестлинг Жюльен"},
    {sdl::Script::Thai, "งัดข้อ ที่หนึ่ง"},
    {sdl::Script::Hangul, "팔씨름 한판"},
};

// The pixels of `words` in `font`, as rows of bytes (empty when nothing was drawn).
std::vector<std::uint8_t> Pixels(TTF_Font* font, const char* words, int& width) {
    std::vector<std::uint8_t> bytes;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, words, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return bytes;
    }
    width = surface->w;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        bytes.insert(bytes.end(), row, row + surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return bytes;
}

class FontLibraryTest : public ::testing::Test {
  protected:
    FontLibraryTest() { TTF_Init(); }
    ~FontLibraryTest() override { TTF_Quit(); }
    engine::Log log;
};

TEST_F(FontLibraryTest, AFontSetFromAnotherSizeDrawsAsAFreshOne) {
    for (const auto& [script, words] : kSamples) {
        for (const int outline : {0, 4}) {
            SCOPED_TRACE(std::string(words) + " outline " + std::to_string(outline));
            int freshWidth = 0;
            std::vector<std::uint8_t> fresh;
            {
                sdl::FontLibrary fonts(log);
                fresh = Pixels(fonts.Get(script, true, 48, outline), words, freshWidth);
            }
            ASSERT_FALSE(fresh.empty());
            sdl::FontLibrary fonts(log);
            // Fill every place with other sizes, so the next one is made from an open font.
            for (int size = 20; size < 20 + static_cast<int>(sdl::FontLibrary::kOpenFonts);
                 ++size) {
                ASSERT_NE(fonts.Get(script, true, size, outline == 0 ? 2 : 0), nullptr);
            }
            int reusedWidth = 0;
            const std::vector<std::uint8_t> reused =
                Pixels(fonts.Get(script, true, 48, outline), words, reusedWidth);
            EXPECT_EQ(reusedWidth, freshWidth);
            EXPECT_TRUE(reused == fresh) << "a reused font draws other pixels";
        }
    }
}

TEST_F(FontLibraryTest, TheFontsOfOneTextStayAsTheyWereWhileOthersComeAndGo) {
    sdl::FontLibrary fonts(log);
    TTF_Font* fill = fonts.Get(sdl::Script::Latin, true, 40, 0);
    TTF_Font* rim = fonts.Get(sdl::Script::Latin, true, 40, 5);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(rim, nullptr);
    EXPECT_NE(fill, rim);
    const int skip = TTF_FontLineSkip(fill);
    // Sizes pass by, but fewer than the open places: both are still there, as they were.
    for (int size = 10; size < 10 + static_cast<int>(sdl::FontLibrary::kOpenFonts) - 2; ++size) {
        fonts.Get(sdl::Script::Hangul, false, size, 0);
    }
    EXPECT_EQ(fonts.Get(sdl::Script::Latin, true, 40, 0), fill);
    EXPECT_EQ(fonts.Get(sdl::Script::Latin, true, 40, 5), rim);
    EXPECT_EQ(TTF_FontLineSkip(fill), skip);
    EXPECT_EQ(TTF_GetFontOutline(rim), 5);
    // A hundred sizes later the library still has no more than its few fonts open, each right.
    for (int size = 1; size <= 100; ++size) {
        TTF_Font* font = fonts.Get(sdl::Script::Latin, size % 2 == 0, size, size % 3);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(TTF_GetFontOutline(font), size % 3);
    }
}

}  // namespace
}  // namespace window_test
