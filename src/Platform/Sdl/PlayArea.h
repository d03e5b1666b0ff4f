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

// The game is laid out for portrait screens from 3:4 to 9:21 (width : height): the interface
// fits its 9:16 layout with the height on the wider ones and with the width on the taller ones,
// once, when it starts.
inline constexpr float kWidestAspect = 3.0f / 4.0f;
inline constexpr float kTallestAspect = 9.0f / 21.0f;

// The shape (width / height) the play area keeps for the whole run: the window's own when it
// lies in that range, else the nearest end of it. 0 for an empty window.
float PlayAreaAspect(int outputWidth, int outputHeight);

// The largest area of that shape, centred, with bars beside it (too wide) or above and below it
// (too tall).
PlayArea FitPlayArea(int outputWidth, int outputHeight, float aspect);

}  // namespace sdl
