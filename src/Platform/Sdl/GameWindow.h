#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Log.h"
#include "Platform/Sdl/PlayArea.h"

namespace sdl {

// The window and its renderer: portrait, resizable, high-DPI aware; the hardware renderer with
// vsync where there is one, the software renderer otherwise. Tracks the output's size in pixels
// and the play area inside it, whose shape is fixed by the window's first size: the game fits
// its interface to the screen once, so a resized window shows the same shape, bigger or smaller.
class GameWindow {
  public:
    // Null (with the reason in `error`) when no window can be opened.
    static std::unique_ptr<GameWindow> Open(int width, int height, bool software,
                                            const engine::Log& log, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    const PlayArea& area() const { return area_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    float pixelsPerPointX() const { return pixelsPerPointX_; }
    float pixelsPerPointY() const { return pixelsPerPointY_; }

    // Re-reads the sizes; true when the play area changed.
    bool Refresh();
    // Clears the output to the bars' colours: the tavern's wall, and its floor below the play area.
    void Clear();
    void Present();
    // Saves what is drawn (before Present) as a PNG; an error text or "".
    std::string SaveScreenshot(const std::filesystem::path& file) const;

  private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    float aspect_ = 0;  // the play area's shape, width / height; 0 until the window has a size
    PlayArea area_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float pixelsPerPointX_ = 1;
    float pixelsPerPointY_ = 1;
};

}  // namespace sdl
