#pragma once

#include <array>
#include <cstddef>

#include "Engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, lower-left origin
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports between frames. Events are queued in a fixed ring and latched at the
// start of the next frame, so input never allocates.
struct InputEvent {
    enum class Type { FingerDown, FingerMove, FingerUp, MouseDown, MouseUp, MouseMove, BackKeyUp };
    Type type = Type::FingerDown;
    int fingerId = 0;
    Vector2 position;
};

class Input {
  public:
    static constexpr std::size_t kMaxTouches = 10;
    static constexpr std::size_t kQueueCapacity = 256;

    // Backend side.
    void Push(const InputEvent& event);  // drops the event (and counts it) when the queue is full
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Called by the world at the start of a frame: touches that ended last frame leave, the rest
    // become Stationary, then queued events apply in order. A finger (or the mouse button) that
    // goes down and up within one queue is seen down in this frame and up in the next: the latch
    // stops at such an up event and leaves it and everything after it for the next frame.
    void Latch();

    // Game side, valid for the whole frame.
    bool touchSupported() const { return touchSupported_; }
    std::size_t touchCount() const { return touchCount_; }
    const Touch& GetTouch(std::size_t index) const { return touches_[index]; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    // The pointer: the mouse, or on a touch screen the latest finger event, as on phones.
    Vector2 mousePosition() const { return mousePosition_; }
    bool backKeyUp() const { return backKeyUp_; }
    // A screen over the game that answers the back key itself (the games service's screens)
    // holds it while it is up: a back press then shows in heldBackKeyUp(), from the next latch
    // on, and backKeyUp() stays false, so the game underneath never sees it.
    void HoldBackKey(bool held) { backKeyHeld_ = held; }
    bool heldBackKeyUp() const { return heldBackKeyUp_; }
    std::size_t droppedEvents() const { return dropped_; }

  private:
    // False when the event must wait for the next latch (an up right after its down).
    bool Apply(const InputEvent& event);
    Touch* FindTouch(int fingerId);

    std::array<InputEvent, kQueueCapacity> queue_{};
    std::size_t queueHead_ = 0;
    std::size_t queueSize_ = 0;
    std::size_t dropped_ = 0;

    std::array<Touch, kMaxTouches> touches_{};
    std::size_t touchCount_ = 0;
    std::array<bool, kMaxTouches> beganThisLatch_{};
    bool touchSupported_ = true;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool mouseHeld_ = false;
    Vector2 mousePosition_;
    bool backKeyUp_ = false;
    bool backKeyHeld_ = false;
    bool heldBackKeyUp_ = false;
};

}  // namespace engine
