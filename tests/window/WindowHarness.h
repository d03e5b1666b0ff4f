#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace window_test {

// What a run of the real `armwrestle` printed and returned.
struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built game with a script under SDL's dummy video (software renderer) and audio
// drivers and OpenAL Soft's null output, in `folder` (screenshots land there).
// `audioDrivers` is OpenAL Soft's driver list ("none" leaves the game without a sound device).
GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                const std::string& script, const std::string& audioDrivers = "null");

// A loaded screenshot, read pixel by pixel.
class Screenshot {
  public:
    explicit Screenshot(const std::filesystem::path& file);
    bool loaded() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    SDL_Color At(int x, int y) const;
    // Distinct colours in the rectangle (a blank screen has one).
    std::size_t DistinctColours(int x0, int y0, int x1, int y1) const;
    // Pixels in the rectangle within `tolerance` of `colour` on every channel.
    std::size_t CountNear(int x0, int y0, int x1, int y1, SDL_Color colour, int tolerance) const;

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

bool Near(SDL_Color a, SDL_Color b, int tolerance);

// Where a point of the demo's canvas (1080 x 1920 reference, centre origin, y up) lands in a
// screenshot of a window of that size.
struct Pixel {
    int x = 0;
    int y = 0;
};
Pixel CanvasToScreenshot(int windowWidth, int windowHeight, float canvasX, float canvasY);

}  // namespace window_test
