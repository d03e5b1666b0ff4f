#include "Engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/World.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    playTime_ = 0;
    emitted_ = 0;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

// A 32-bit LCG of its own: the effect looks the same every run and leaves the game's draws alone.
float ParticleEffect::NextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Advance(float dt) {
    // The pass ends at the last drop in flight; an effect at rest looks at no slot.
    std::size_t inFlight = aliveCount_;
    for (std::size_t i = 0; inFlight > 0 && i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        if (!particle.alive) {
            continue;
        }
        --inFlight;
        particle.age += dt;
        if (particle.age >= particle.life) {
            particle.alive = false;
            --aliveCount_;
            continue;
        }
        particle.velocity.y += gravity * dt;
        particle.position.x += particle.velocity.x * dt;
        particle.position.y += particle.velocity.y * dt;
    }
    if (!playing_) {
        return;
    }
    float emitting = dt;
    playTime_ += dt;
    if (!loop && playTime_ >= duration) {
        emitting -= playTime_ - duration;
        playing_ = false;
    }
    emitted_ += rate * std::max(0.0f, emitting);
    // A drop finds the first free slot; with every slot busy it is skipped.
    for (; emitted_ >= 1; emitted_ -= 1) {
        for (Particle& particle : particles_) {
            if (particle.alive) {
                continue;
            }
            const float degrees = (NextUnit() * 2 - 1) * spread;
            const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            const float launch = speed * (0.6f + 0.4f * NextUnit());
            particle = Particle{{0, 0},
                                {std::sin(radians) * launch, std::cos(radians) * launch},
                                0,
                                life * (0.7f + 0.3f * NextUnit()),
                                true};
            ++aliveCount_;
            break;
        }
    }
}

void ParticleEffect::Awake() {
    world().Register(*this);
}

void ParticleEffect::OnDestroy() {
    world().Unregister(*this);
}

}  // namespace engine
