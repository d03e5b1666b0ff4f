#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Engine/CoroutineSupport.h"

namespace engine {

class Component;

// A timed routine of a component, written as a C++20 coroutine:
//
//   engine::Routine GameCore::CurtainRoutine(GameState target) {
//       co_await engine::UntilInState(*curtainAnim, "Cover");
//       ...
//   }
//   StartCoroutine(CurtainRoutine(GameState::Ready));
//
// The first part runs at once inside StartCoroutine; after that the world resumes it once a frame
// after the components' Update. It stops for good when its owner's object becomes inactive or is
// destroyed. Coroutine frames come from a pool, so starting a routine rarely touches the heap.
class Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size);

        // Set by the awaitables when the routine suspends; the scheduler turns a Seconds wait
        // into a wake-up time, since only it knows the world's clock.
        float waitSeconds = 0;
        bool waitingSeconds = false;
        // Set by Until: the scheduler asks it before each resumption and waits while it fails.
        bool (*condition)(void* context) = nullptr;
        void* conditionContext = nullptr;
    };

    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Seconds{s}: resume in the first frame at least s seconds of world time later.
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Until{predicate}: go on once predicate() holds. It is asked at once, and when it holds
// already the routine does not suspend at all. Otherwise it is asked again once a frame, in the
// routines' step (after every Update), from the next frame on; the routine resumes in the first
// frame in which it holds. The same as `while (!predicate()) co_await NextFrame{};`, without the
// loop in the routine. The predicate lives in the routine's frame while it waits.
template <class Predicate>
struct Until {
    Predicate predicate;

    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle handle) noexcept {
        auto& promise = handle.promise();
        promise.waitingSeconds = false;
        promise.condition = &Holds;
        promise.conditionContext = this;
    }
    void await_resume() const noexcept {}

    static bool Holds(void* self) {
        return static_cast<bool>(static_cast<Until*>(self)->predicate());
    }
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;

// Identifies a started routine, so its owner can stop it.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
