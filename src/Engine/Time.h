#pragma once

#include <cstdint>

namespace engine {

// The clock of the running world. During fixed steps deltaTime is the fixed step.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float deltaTime = 0;
    float fixedDeltaTime = kFixedDeltaTime;
    float time = 0;  // seconds since the world began, advanced once a frame
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
