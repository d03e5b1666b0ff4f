#pragma once

#include <SDL.h>

#include "Driver/Session.h"
#include "Platform/Sdl/PlayArea.h"

namespace sdl {

// What an SDL event means for the front end beyond the game's input.
struct WindowSignals {
    bool quit = false;
    bool resized = false;
    bool minimized = false;  // current state: nothing is drawn while the window is hidden
};

// Turns SDL events into the engine's input: fingers (with the touch screen flag), the primary
// mouse button where there is no touch screen (SDL's mouse copies of touches are ignored),
// Escape and the Android back key, and focus and background changes as the application's focus
// and pause. Positions become play-area pixels from its lower-left corner. All of it reaches the
// game through its session, which a recording listens to.
class InputTranslator {
  public:
    // `pixelsPerPoint`: output pixels per window coordinate (2 on a high-density screen).
    void Handle(const SDL_Event& event, const PlayArea& area, float pixelsPerPointX,
                float pixelsPerPointY, int outputWidth, int outputHeight, driver::Session* session,
                WindowSignals& signals);

  private:
    void Focus(driver::Session* session, bool hasFocus);
    void Pause(driver::Session* session, bool paused, WindowSignals& signals);

    bool hasFocus_ = true;
    bool focusSeen_ = false;
    bool paused_ = false;
};

// A point of the output (top-left origin) in play-area pixels from its lower-left corner.
engine::Vector2 ToPlayArea(float outputX, float outputY, const PlayArea& area);

}  // namespace sdl
