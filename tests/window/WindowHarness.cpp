/*
 * Runs the game as a child process through the shell and reads the screenshots it leaves behind. A
 * run writes the script into its folder, starts the game there and collects its exit status and
 * both output streams. A test can then load a picture, convert a canvas point into a pixel and
 * compare the colours around it with a tolerance. The pixel readers work on one fixed four-byte
 * layout, which is set when the picture is loaded.
 */
#include "WindowHarness.h"

#include <SDL_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "Platform/Sdl/PlayArea.h"
#include "support/Files.h"

namespace window_test {

namespace {

// Makes a word safe for the shell: a single quote inside it closes the quoting, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                const std::string& script, const std::string& audioDrivers) {
    // Pass an absolute folder: the command changes into it first, so a relative script or cache
    // path would then be looked up from inside it.
    const auto scriptFile = folder / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the shell starts.
    std::ofstream(scriptFile, std::ios::binary) << script;
    std::string command =
        "cd " + Quote(folder.string()) +
        // Rasters are kept in the run's folder, never in the user's cache.
        " && XDG_CACHE_HOME=" + Quote((folder / "cache").string()) +
        " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=" + Quote(audioDrivers) + " " +
        Quote(ARMWRESTLE_GAME_BIN) + " --script " + Quote(scriptFile.string());
    for (const auto& arg : args) {
        command += " " + Quote(arg);
    }
    command += " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    GameRun run;
    // Only a normal exit of the shell carries an exit code; anything else, such as std::system
    // failing with -1, is reported as -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = testsupport::ReadFile(folder / "out.txt");
    run.err = testsupport::ReadFile(folder / "err.txt");
    return run;
}

Screenshot::Screenshot(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded != nullptr) {
        // On a little-endian machine this format lies in memory as R, G, B, A, the byte order At()
        // reads. If loading fails, surface_ stays null, so ask loaded() before calling the other
        // methods.
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
        SDL_FreeSurface(loaded);
    }
}

int Screenshot::width() const {
    return surface_->w;
}
int Screenshot::height() const {
    return surface_->h;
}

SDL_Color Screenshot::At(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than four times the width. Nothing checks the
    // range of x and y.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::size_t Screenshot::DistinctColours(int x0, int y0, int x1, int y1) const {
    std::set<Uint32> colours;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const SDL_Color c = At(x, y);
            // Alpha is left out of the key, so pixels that differ only in alpha count as one
            // colour. The right and lower edges are exclusive.
            colours.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        }
    }
    return colours.size();
}

std::size_t Screenshot::CountNear(int x0, int y0, int x1, int y1, SDL_Color colour,
                                  int tolerance) const {
    std::size_t count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += Near(At(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Pixel CanvasToScreenshot(int windowWidth, int windowHeight, float canvasX, float canvasY) {
    const sdl::PlayArea area =
        sdl::FitPlayArea(windowWidth, windowHeight, sdl::PlayAreaAspect(windowWidth, windowHeight));
    const float aspect = static_cast<float>(area.width) / static_cast<float>(area.height);
    // The demo scales its canvas with the width up to 9:16 and with the height beyond.
    const float scale = aspect > 9.0f / 16.0f + 1e-4f ? static_cast<float>(area.height) / 1920
                                                      : static_cast<float>(area.width) / 1080;
    // The canvas has its origin in the centre and y up, hence the half sizes and the minus for y.
    // With a 540 x 960 area at 0, 0 the scale is 0.5, and canvas point (100, 200) lands on pixel
    // (320, 380).
    return {static_cast<int>(static_cast<float>(area.x) + static_cast<float>(area.width) / 2 +
                             canvasX * scale),
            static_cast<int>(static_cast<float>(area.y) + static_cast<float>(area.height) / 2 -
                             canvasY * scale)};
}

}  // namespace window_test
