// The headless model of the voices' positions: every playing voice moves by its pitch each
// frame, a clip that ends stops (or wraps when looping), whatever else starts and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/AudioSource.h"
#include "EngineFixture.h"

namespace enginetest {
namespace {

struct Voice {
    const char* name;
    float length;
    float pitch;
    bool loop;
    int startFrame;  // -1: played before the scene wakes
    int stopFrame;   // stopped by the game before this frame (-1: never)
};

// What the position of `voice` should be, worked out frame by frame as the world should.
struct Expected {
    bool playing = false;
    float time = 0;
};

class VoiceTest : public WorldTest {};

TEST_F(VoiceTest, EveryPlayingVoiceMovesAndAnEndedOneStops) {
    const std::vector<Voice> voices{
        {"short", 0.1f, 1, false, 0, -1},    {"looped", 0.25f, 1, true, 0, 40},
        {"fast", 0.2f, 2, false, 3, -1},     {"early", 0.15f, 1, false, -1, -1},
        {"late", 0.3f, 0.5f, false, 20, -1}, {"again", 0.05f, 1, false, 5, -1},
        {"stopped", 1, 1, false, 2, 10}};
    std::vector<engine::AudioSource*> sources;
    for (const Voice& voice : voices) {
        auto& source = world.root().AddChild(voice.name).AddComponent<engine::AudioSource>();
        source.clip.length = voice.length;
        source.pitch = voice.pitch;
        source.loop = voice.loop;
        if (voice.startFrame < 0) {
            source.Play();
        }
        sources.push_back(&source);
    }
    world.Begin();
    std::vector<Expected> expected(voices.size());
    for (std::size_t v = 0; v < voices.size(); ++v) {
        expected[v].playing = voices[v].startFrame < 0;
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t v = 0; v < voices.size(); ++v) {
            const bool replay = voices[v].name == std::string("again") && frame == 30;
            if (frame == voices[v].startFrame || replay) {
                sources[v]->Play();
                expected[v] = {true, 0};
            }
            if (frame == voices[v].stopFrame) {
                sources[v]->Stop();
                expected[v] = {false, 0};
            }
        }
        Run(1);
        for (std::size_t v = 0; v < voices.size(); ++v) {
            Expected& e = expected[v];
            if (e.playing) {
                e.time += kFrame * voices[v].pitch;
                if (e.time >= voices[v].length) {
                    e = voices[v].loop ? Expected{true, std::fmod(e.time, voices[v].length)}
                                       : Expected{false, 0};
                }
            }
            ASSERT_EQ(sources[v]->isPlaying(), e.playing) << voices[v].name << " frame " << frame;
            ASSERT_EQ(sources[v]->time(), e.time) << voices[v].name << " frame " << frame;
        }
    }
}

TEST_F(VoiceTest, AVoiceGoneWithItsObjectNoLongerMoves) {
    engine::GameObject& holder = world.root().AddChild("Holder");
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.clip.length = 10;
    auto& other = world.root().AddChild("Other").AddComponent<engine::AudioSource>();
    other.clip.length = 10;
    world.Begin();
    source.Play();
    other.Play();
    Run(2);
    world.Destroy(holder);
    Run(3);
    EXPECT_FLOAT_EQ(other.time(), 5 * kFrame);
    EXPECT_TRUE(other.isPlaying());
}

}  // namespace
}  // namespace enginetest
