#pragma once

namespace sdl {

// The part of the window the game is drawn in, in output pixels (top-left origin).
struct PlayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PlayArea&, const PlayArea&) = default;
};

// The game is laid out for portrait screens from 9:16 up to 3:4 (the interface scales with the
// height on the wider ones). A window of another shape shows the largest such area, centred, with
// bars beside it (too wide) or above and below it (too tall).
inline constexpr float kNarrowestAspect = 9.0f / 16.0f;
inline constexpr float kWidestAspect = 3.0f / 4.0f;

PlayArea FitPlayArea(int outputWidth, int outputHeight);

}  // namespace sdl
