/*
 * Turns SDL events into session input and into flags for the window's loop. Positions are first
 * brought to output pixels, from fractions for fingers and from points for the mouse, and then
 * into the play area's coordinates. Focus and pause are remembered here, so the session hears of
 * changes and not of repeats. The session may be null: input is then dropped, while the signals
 * and the remembered state still follow the window.
 */
#include "Platform/Sdl/InputTranslator.h"

namespace sdl {

using Type = engine::InputEvent::Type;

// SDL counts y downwards from the top, the play area upwards from its bottom edge. With an area at
// x 0, y 100 and 800 high, output point (50, 300) becomes (50, 600). Points in the bars are not
// clamped and fall outside the area's range.
engine::Vector2 ToPlayArea(float outputX, float outputY, const PlayArea& area) {
    return {outputX - static_cast<float>(area.x),
            static_cast<float>(area.y + area.height) - outputY};
}

void InputTranslator::Focus(driver::Session* session, bool hasFocus) {
    // The game starts focused; a window that was never given the focus (a virtual display
    // without a window manager) has not lost it.
    focusSeen_ = focusSeen_ || hasFocus;
    if (!focusSeen_ || hasFocus == hasFocus_) {
        return;
    }
    // Stored even without a session, so a session that comes later is not told of this change.
    hasFocus_ = hasFocus;
    if (session != nullptr) {
        session->SetApplicationFocus(hasFocus);
    }
}

void InputTranslator::Pause(driver::Session* session, bool paused, WindowSignals& signals) {
    // Set before the check for repeats, so the caller's signal is right on every call. A window
    // that reports both minimized and hidden still pauses the session once.
    signals.minimized = paused;
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    if (session != nullptr) {
        session->SetApplicationPause(paused);
    }
}

void InputTranslator::Handle(const SDL_Event& event, const PlayArea& area, float pixelsPerPointX,
                             float pixelsPerPointY, int outputWidth, int outputHeight,
                             driver::Session* session, WindowSignals& signals) {
    auto push = [&](Type type, int finger, float outputX, float outputY) {
        if (session != nullptr) {
            session->PushInput({type, finger, ToPlayArea(outputX, outputY, area)});
        }
    };
    switch (event.type) {
        case SDL_QUIT:
            signals.quit = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (session != nullptr) {
                session->SetTouchSupported(true);
            }
            const Type type = event.type == SDL_FINGERDOWN ? Type::FingerDown
                              : event.type == SDL_FINGERUP ? Type::FingerUp
                                                           : Type::FingerMove;
            // Finger positions are fractions of the window: 0.5 across an output of 1080 is pixel
            // 540.
            push(type, static_cast<int>(event.tfinger.fingerId),
                 event.tfinger.x * static_cast<float>(outputWidth),
                 event.tfinger.y * static_cast<float>(outputHeight));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches are skipped, since the finger events already
            // carry them. Positions are in points, so 270 at 2 pixels per point is pixel 540.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                push(event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp, 0,
                     static_cast<float>(event.button.x) * pixelsPerPointX,
                     static_cast<float>(event.button.y) * pixelsPerPointY);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on whether or not a button is held.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                push(Type::MouseMove, 0, static_cast<float>(event.motion.x) * pixelsPerPointX,
                     static_cast<float>(event.motion.y) * pixelsPerPointY);
            }
            break;
        case SDL_KEYUP:
            // Android's back button arrives as SDLK_AC_BACK because SdlLibraries sets the trap
            // hint; Escape does the same on a keyboard. The position pushed with it carries no
            // meaning.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                push(Type::BackKeyUp, 0, 0, 0);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Focus(session, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Focus(session, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Pause(session, true, signals);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    Pause(session, false, signals);
                    break;
                // Only flagged here: the area and scales passed to Handle stay the caller's to
                // renew.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    signals.resized = true;
                    break;
                default:
                    break;
            }
            break;
        // Shares the pause state with the window events above, so going to the background while
        // already minimized sends no second pause, and the first event that ends either one
        // resumes the session.
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(session, true, signals);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(session, false, signals);
            break;
        default:
            break;
    }
}

}  // namespace sdl
