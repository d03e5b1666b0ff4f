#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "Platform/Sdl/QuadLog.h"
#include "Platform/Sdl/SceneDrawer.h"

namespace bench {

// The floor a frame is measured against: the renderer calls the frame itself issued (every
// copy, fill and fan that was not left out), captured by the drawer as it issues them
// (sdl::QuadLog) and issued again at once, bare, on a cleared output: the same textures, source
// and target rectangles, modulation, blend modes and filtering, with none of the drawer's work
// around them (no walk of the scene, no culling, no turning, no text, no picture cache). The
// floor is drawn inside the frame, after its calls and before the frame lets go of any texture,
// and timed apart from it.
class FloorQuads {
  public:
    // `finish` waits until the renderer has done what it was asked (a GPU works behind calls).
    FloorQuads(SDL_Renderer* renderer, std::function<void()> finish)
        : renderer_(renderer), finish_(std::move(finish)) {}
    ~FloorQuads() {
        if (drawer_ != nullptr) {
            drawer_->SetQuadLog(nullptr, nullptr);
        }
    }
    FloorQuads(const FloorQuads&) = delete;
    FloorQuads& operator=(const FloorQuads&) = delete;

    // From the drawer's next frame on, each frame draws its floor.
    void Attach(sdl::SceneDrawer& drawer);

    const sdl::QuadLog& log() const { return log_; }
    // The last frame's floor, and the time and the heap blocks that drawing it took (which the
    // frame's own figures leave out).
    double lastSeconds() const { return lastSeconds_; }
    std::uint64_t lastMallocs() const { return lastMallocs_; }

  private:
    void DrawFloor();

    SDL_Renderer* renderer_;
    std::function<void()> finish_;
    sdl::SceneDrawer* drawer_ = nullptr;
    sdl::QuadLog log_;
    double lastSeconds_ = 0;
    std::uint64_t lastMallocs_ = 0;
};

}  // namespace bench
