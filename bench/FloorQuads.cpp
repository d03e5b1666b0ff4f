/*
 * Replays a frame's logged renderer calls on a cleared output, keeping the replay's time and
 * heap-block count for callers to subtract.
 */
#include "FloorQuads.h"

#include "support/MallocCounter.h"

namespace bench {

void FloorQuads::Attach(sdl::SceneDrawer& drawer) {
    drawer_ = &drawer;
    // The destructor undoes this through drawer_, so the drawer must outlive this object.
    drawer.SetQuadLog(&log_, [this] { DrawFloor(); });
}

void FloorQuads::DrawFloor() {
    using Clock = std::chrono::steady_clock;
    finish_();  // the frame's own calls are done in the frame's time
    const std::uint64_t mallocs = testsupport::ThreadMallocs();
    const Clock::time_point floorStart = Clock::now();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    log_.Replay(renderer_);
    // Without this second wait, replayed calls still queued would go untimed.
    finish_();
    const Clock::time_point end = Clock::now();
    lastSeconds_ = std::chrono::duration<double>(end - floorStart).count();
    lastMallocs_ = testsupport::ThreadMallocs() - mallocs;
}

}  // namespace bench
