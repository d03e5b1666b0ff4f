/*
 * Feeds raw events straight into the input object, with no world around it. Push only queues;
 * Latch opens a new frame by taking events from the queue and moving touches and buttons on to
 * their next state, so each check describes the latest Latch. A press and its release are never
 * shown in the same frame, and whatever is queued behind the held-back release waits with it.
 */
#include <gtest/gtest.h>

#include "Engine/Input.h"

namespace enginetest {
namespace {

using engine::InputEvent;
using engine::TouchPhase;
using Type = engine::InputEvent::Type;

InputEvent Event(Type type, int finger = 0, float x = 0, float y = 0) {
    return InputEvent{type, finger, {x, y}};
}

TEST(InputTest, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    engine::Input input;
    input.Push(Event(Type::FingerDown, 3, 10, 20));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 20);

    // A Latch with nothing queued still counts as a frame: it turns Began or Moved into
    // Stationary.
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Push(Event(Type::FingerMove, 3, 15, 25));
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 15);
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.Push(Event(Type::FingerUp, 3, 15, 25));
    input.Latch();
    // The lifted finger stays listed for one frame so that readers can see it end.
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST(InputTest, LaterFingersJoinAtTheEndSoTheFirstTouchKeepsIndexZero) {
    engine::Input input;
    input.Push(Event(Type::FingerDown, 0));
    input.Latch();
    input.Push(Event(Type::FingerDown, 1));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.Push(Event(Type::FingerUp, 0));
    input.Latch();
    // The first Latch shows finger 0 as Ended, the second removes it, and finger 1 moves down to
    // index 0.
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(InputTest, TapWithinOneFrameBeginsInThatFrameAndEndsInTheNext) {
    engine::Input input;
    input.Push(Event(Type::FingerDown, 0, 5, 5));
    input.Push(Event(Type::FingerUp, 0, 5, 5));
    input.Push(Event(Type::BackKeyUp));
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(input.backKeyUp());  // queued behind the lift, order is kept
    // Nothing new was pushed: the lift and the back key were still queued from the frame before.
    input.Latch();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.backKeyUp());
    input.Latch();
    EXPECT_EQ(input.touchCount(), 0u);
    EXPECT_FALSE(input.backKeyUp());
}

TEST(InputTest, MouseClickWithinOneFrameIsDownThenUp) {
    engine::Input input;
    input.Push(Event(Type::MouseDown, 0, 7, 8));
    input.Push(Event(Type::MouseUp, 0, 7, 8));
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Held is true in the frame of the press and already false in the frame of the release.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 7);
    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    input.Latch();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

// Moves are not merged while they wait, so each one takes a place in the queue.
TEST(InputTest, FullQueueDropsAndCounts) {
    engine::Input input;
    const std::size_t extra = 5;
    // Each event carries its own number as x, which later tells which ones were kept.
    for (std::size_t i = 0; i < engine::Input::kQueueCapacity + extra; ++i) {
        input.Push(Event(Type::MouseMove, 0, static_cast<float>(i), 0));
    }
    EXPECT_EQ(input.droppedEvents(), extra);
    input.Latch();
    // The newest events are the ones dropped, so the last position applied is that of the final
    // event that fitted.
    EXPECT_FLOAT_EQ(input.mousePosition().x, static_cast<float>(engine::Input::kQueueCapacity - 1));
}

}  // namespace
}  // namespace enginetest
