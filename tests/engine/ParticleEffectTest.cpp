// Drops of an effect: each one in flight ages by the frame and falls until its life is over,
// also when the effect is played again after coming to rest.
#include <gtest/gtest.h>

#include <array>

#include "Engine/ParticleEffect.h"
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Particles =
    std::array<engine::ParticleEffect::Particle, engine::ParticleEffect::kMaxParticles>;

class ParticleEffectTest : public WorldTest {
  protected:
    // Steps one frame and checks every drop that was in flight before it and is still in flight.
    void StepAndCheck(const engine::ParticleEffect& effect) {
        const Particles before = effect.particles();
        Run(1);
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& was = before[i];
            const auto& now = effect.particles()[i];
            if (!was.alive) {
                continue;
            }
            if (was.age + kFrame >= was.life) {
                EXPECT_FALSE(now.alive) << "drop " << i << " outlived its life";
                continue;
            }
            ASSERT_TRUE(now.alive) << "drop " << i;
            EXPECT_EQ(now.age, was.age + kFrame) << "drop " << i;
            EXPECT_LT(now.velocity.y, was.velocity.y) << "drop " << i << " does not fall";
            ++moved;
        }
    }
    static int InFlight(const engine::ParticleEffect& effect) {
        int count = 0;
        for (const auto& particle : effect.particles()) {
            count += particle.alive ? 1 : 0;
        }
        return count;
    }
    int moved = 0;
};

TEST_F(ParticleEffectTest, DropsInFlightMoveUntilTheirLifeIsOverEachTimeTheEffectPlays) {
    auto& effect = world.root().AddChild("Sweat").AddComponent<engine::ParticleEffect>();
    effect.loop = false;
    effect.duration = 0.2f;
    effect.rate = 60;
    effect.life = 0.3f;
    world.Begin();
    for (int round = 0; round < 2; ++round) {
        effect.Play();
        moved = 0;
        for (int frame = 0; frame < 60; ++frame) {
            StepAndCheck(effect);
        }
        EXPECT_GT(moved, 50) << "round " << round;
        EXPECT_EQ(InFlight(effect), 0) << "round " << round;  // long after the last drop fell
    }
}

}  // namespace
}  // namespace enginetest
