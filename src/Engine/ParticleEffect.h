#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace engine {

// A simple emitter: drops that fly out, fall with gravity and fade. Simulated by the engine with a
// generator of its own (the game's shared random sequence is never touched), drawn by the backend.
class ParticleEffect : public Component {
  public:
    static constexpr std::size_t kMaxParticles = 64;

    struct Particle {
        Vector2 position;  // local units of the effect's object
        Vector2 velocity;
        float age = 0;
        float life = 0;
        bool alive = false;
    };

    AssetName sprite;
    Color color;
    float rate = 20;       // drops a second while playing
    float life = 0.8f;     // seconds
    float speed = 300;     // local units a second
    float spread = 60;     // degrees either side of straight up
    float gravity = -900;  // local units a second squared
    float particleSize = 30;
    bool loop = true;
    float duration = 1;  // seconds of emission when not looping

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void Advance(float dt);
    const std::array<Particle, kMaxParticles>& particles() const { return particles_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    float NextUnit();
    std::array<Particle, kMaxParticles> particles_{};
    std::size_t aliveCount_ = 0;
    bool playing_ = false;
    float emitted_ = 0;
    float playTime_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
