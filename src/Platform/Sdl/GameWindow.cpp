#include "Platform/Sdl/GameWindow.h"

#include <SDL_image.h>

#include <cmath>

#include "Scene/Layout.h"

namespace sdl {

namespace {

// Rounds to the nearest byte, so a channel of 0.5 (127.5) becomes 128. Alpha is fixed at 255,
// whatever the colour's own.
void SetDrawColour(SDL_Renderer* renderer, engine::Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255));
    };
    SDL_SetRenderDrawColor(renderer, channel(c.r), channel(c.g), channel(c.b), 255);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, bool software,
                                             const engine::Log& log, std::string& error) {
    if (software) {
        // The software renderer draws into the window's own frame buffer; left to itself SDL
        // would put a hardware renderer behind that buffer, which on X11 costs a copy and a
        // conversion every frame, a second copy of the screen and tens of milliseconds at start.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
#if defined(__EMSCRIPTEN__)
    // Drawn flat, in order: a depth buffer would be memory the browser clears every frame for
    // nothing (at a phone's pixels, 12 MB). A desktop's GL keeps its usual visual.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    SDL_Window* window =
        SDL_CreateWindow("Tavern Arm Wrestling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log.Info(std::string("Window: ") + info.name + " renderer" + (vsync ? " with vsync" : ""));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Making the renderer may hide and show the window again; that is no pause of the game.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    auto created = std::unique_ptr<GameWindow>(new GameWindow(window, renderer, vsync));
    created->Refresh();
    return created;
}

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), vsync_(vsync) {}

GameWindow::~GameWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool GameWindow::Refresh() {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    // 1080 output pixels over 540 points give 2. A width of zero gives 1 instead of a division by
    // zero.
    pixelsPerPointX_ = pointsWide > 0 ? static_cast<float>(outputWidth_) / pointsWide : 1;
    pixelsPerPointY_ = pointsHigh > 0 ? static_cast<float>(outputHeight_) / pointsHigh : 1;
    // Set once and then kept, so later sizes are fitted to the same shape; while it is still 0 the
    // next Refresh tries again.
    if (aspect_ == 0) {
        aspect_ = PlayAreaAspect(outputWidth_, outputHeight_);
    }
    const PlayArea area = FitPlayArea(outputWidth_, outputHeight_, aspect_);
    // Only the area is compared: the output size and the scales may have changed even when this is
    // false.
    const bool changed = !(area == area_);
    area_ = area;
    return changed;
}

void GameWindow::Clear() {
    SetDrawColour(renderer_, scene::palette::kWall);
    SDL_RenderClear(renderer_);
    // With an area at y 100 and 700 high in an output of 960, the floor strip starts at 800 and is
    // 160 high.
    const int below = area_.y + area_.height;
    if (below < outputHeight_) {
        SetDrawColour(renderer_, scene::palette::kFloor);
        const SDL_Rect floor{0, below, outputWidth_, outputHeight_ - below};
        SDL_RenderFillRect(renderer_, &floor);
    }
}

void GameWindow::Present() {
    SDL_RenderPresent(renderer_);
}

std::string GameWindow::SaveScreenshot(const std::filesystem::path& file) const {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        return std::string("no memory for the screenshot: ") + SDL_GetError();
    }
    std::string error;
    // The null rectangle reads the whole output, and the format must match the surface's, as the
    // pixels are copied straight into it. Success and failure both reach the SDL_FreeSurface
    // below.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0) {
        error = std::string("cannot read the window: ") + SDL_GetError();
    } else if (IMG_SavePNG(shot, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace sdl
