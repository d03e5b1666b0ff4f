#pragma once

#include <cstdint>

#include "Engine/Math.h"

namespace engine {

// The one shared generator of the game. Deterministic for a seed on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    float Value();                      // [0, 1], both ends possible
    float Range(float min, float max);  // [min, max], both ends possible
    int Range(int min, int max);        // [min, max); min when max <= min
    Vector3 InsideUnitSphere();         // a point in the unit ball

  private:
    std::uint64_t NextBits();
    std::uint64_t state_[2] = {};
};

}  // namespace engine
