/*
 * Turns events queued between frames into one steady input state per frame. Push fills a ring,
 * Latch ages last frame's state and then drains the ring through Apply, which may refuse an event.
 * A refused event stays at the head with all later ones behind it, so order is kept across frames.
 */
#include "Engine/Input.h"

namespace engine {

void Input::Push(const InputEvent& event) {
    // When full, the newest event is lost and those already queued stay.
    if (queueSize_ == kQueueCapacity) {
        ++dropped_;
        return;
    }
    // Wraps round the ring: head 250 with 10 queued writes slot 260 % 256 = 4.
    queue_[(queueHead_ + queueSize_) % kQueueCapacity] = event;
    ++queueSize_;
}

Touch* Input::FindTouch(int fingerId) {
    for (std::size_t i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == fingerId) {
            return &touches_[i];
        }
    }
    return nullptr;
}

void Input::Latch() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touchCount_; ++i) {
        Touch touch = touches_[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        // Compacts in place; kept never passes i, so no unread touch is overwritten.
        touches_[kept++] = touch;
    }
    touchCount_ = kept;
    // These flags go by touch slot, so they are cleared once the slots have settled. mouseHeld_ is
    // not reset, as a hold lasts over frames.
    beganThisLatch_.fill(false);
    mouseDown_ = false;
    mouseUp_ = false;
    backKeyUp_ = false;
    heldBackKeyUp_ = false;

    while (queueSize_ > 0) {
        if (!Apply(queue_[queueHead_])) {
            break;
        }
        queueHead_ = (queueHead_ + 1) % kQueueCapacity;
        --queueSize_;
    }
}

bool Input::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::FingerDown: {
            if (Touch* touch = FindTouch(event.fingerId)) {
                if (touch->phase == TouchPhase::Ended) {
                    return false;  // lifted in this frame: the new touch begins in the next
                }
                // A down without its up: take it as a fresh touch of the same finger.
                touch->phase = TouchPhase::Began;
                touch->position = event.position;
                beganThisLatch_[static_cast<std::size_t>(touch - touches_.data())] = true;
            } else if (touchCount_ < kMaxTouches) {
                beganThisLatch_[touchCount_] = true;
                touches_[touchCount_++] = Touch{event.fingerId, event.position, TouchPhase::Began};
            }
            mousePosition_ = event.position;
            return true;
        }
        case Type::FingerMove: {
            if (Touch* touch = FindTouch(event.fingerId)) {
                touch->position = event.position;
                // A touch that began in this latch stays Began when it moves, so the game does not
                // miss its start; only the position changes.
                if (touch->phase == TouchPhase::Stationary) {
                    touch->phase = TouchPhase::Moved;
                }
            }
            mousePosition_ = event.position;
            return true;
        }
        case Type::FingerUp: {
            if (Touch* touch = FindTouch(event.fingerId)) {
                // Down and up in one queue: this frame shows Began, the next latch clears the flag
                // and shows Ended, and the one after drops the touch.
                if (beganThisLatch_[static_cast<std::size_t>(touch - touches_.data())]) {
                    return false;
                }
                touch->position = event.position;
                touch->phase = TouchPhase::Ended;
            }
            mousePosition_ = event.position;
            return true;
        }
        case Type::MouseDown:
            mouseDown_ = true;
            mouseHeld_ = true;
            mousePosition_ = event.position;
            return true;
        case Type::MouseUp:
            // The same wait for the mouse; mouseDown_ is set only by a press in this latch.
            if (mouseDown_) {
                return false;
            }
            mouseUp_ = true;
            mouseHeld_ = false;
            mousePosition_ = event.position;
            return true;
        case Type::MouseMove:
            mousePosition_ = event.position;
            return true;
        // The hold is looked up when the event is latched, not when it was pushed.
        case Type::BackKeyUp:
            (backKeyHeld_ ? heldBackKeyUp_ : backKeyUp_) = true;
            return true;
    }
    return true;
}

}  // namespace engine
