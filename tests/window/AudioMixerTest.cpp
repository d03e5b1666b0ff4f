// The OpenAL Soft mixer on its null output: clips, voices following their sources, positions
// reported back, restarts, and silence for what is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/AudioSource.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"
#include "Platform/Sdl/AudioMixer.h"
#include "support/AllocationCounter.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

// Joins a world of audio sources to a real mixer that reads the game's own clips. None of these
// tests steps the world, so the mixer's Sync is what moves a source's time on. The mixer is
// declared last and so is destroyed first, while the world and the log still exist.
class Mixing : public ::testing::Test {
  protected:
    // Runs before the first fixture is built, because OpenAL Soft must find the variable set when
    // it chooses its output. The null output needs no sound card but still plays in real time.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    Mixing() {
        // Keeps lines of every level with the level's name in front, so an empty list means that
        // nothing at all was logged.
        log.SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(std::string(engine::LogLevelName(level)) + " " + std::string(text));
        });
        world = std::make_unique<engine::World>(
            engine::WorldServices{log, store, resources, application, layout});
        mixer = std::make_unique<sdl::AudioMixer>(log, audioFolder);
        // The constructor alone does not make the mixer available; after this call the tests can
        // start from an open one.
        mixer->FinishOpening();
    }

    // Adds an object named after the clip, with a source on it. The length is given by the test,
    // not read from the file.
    engine::AudioSource& Voice(const char* clip, float length) {
        auto& source = world->root().AddChild(clip).AddComponent<engine::AudioSource>();
        source.clip = {engine::AssetName::Of(clip), length};
        return source;
    }
    // A real sleep, since the mixer plays by its own clock and the test cannot step it.
    void Wait(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    std::filesystem::path audioFolder = std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "audio";
    engine::Log log;
    std::vector<std::string> lines;
    engine::KeyValueStore store{log, ""};
    engine::Resources resources{log, ARMWRESTLE_ASSET_DIR};
    NoDeviceApplication application;
    engine::EstimatedTextLayout layout;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::AudioMixer> mixer;
};

TEST_F(Mixing, LoadsEveryClipOfTheFolder) {
    ASSERT_TRUE(mixer->available());
    std::size_t wavs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(audioFolder)) {
        wavs += entry.path().extension() == ".wav" ? 1 : 0;
    }
    // Without this an empty folder would pass, with 0 clips equal to 0 files.
    EXPECT_GT(wavs, 0u);
    EXPECT_EQ(mixer->clipCount(), wavs);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A voice played before the mixer has opened (a start's first frame) sounds from where its source
// is once the mixer is open; until then the mixer leaves the model alone.
TEST_F(Mixing, AVoicePlayedWhileTheMixerOpensSoundsOnceItIsOpen) {
    // Takes the place of the fixture's open mixer with one that has not finished opening.
    mixer = std::make_unique<sdl::AudioMixer>(log, audioFolder);
    auto& music = Voice("music_jig", 30);
    music.loop = true;
    world->Begin();
    music.Play();
    mixer->Sync(world->audioSources(), true);
    EXPECT_FALSE(mixer->available());
    EXPECT_EQ(music.time(), 0.0f);
    mixer->FinishOpening();
    ASSERT_TRUE(mixer->available());
    // This Sync starts the voice; the one after the wait brings its position back to the source.
    mixer->Sync(world->audioSources(), true);
    Wait(300);
    mixer->Sync(world->audioSources(), true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.time(), 0.1f);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Mixing, PlayingVoicesReportTheMixersPositionEvenWhenMuted) {
    auto& music = Voice("music_jig", 30);
    music.loop = true;
    auto& muted = Voice("crowd", 2.5f);
    muted.mute = true;
    world->Begin();
    music.Play();
    muted.Play();
    mixer->Sync(world->audioSources(), true);
    Wait(300);
    mixer->Sync(world->audioSources(), true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.time(), 0.1f);
    // The upper bound catches a position that is not a time in seconds since the start.
    EXPECT_LT(music.time(), 5.0f);
    EXPECT_TRUE(muted.isPlaying());
    EXPECT_GT(muted.time(), 0.1f);

    // Play again restarts from the start.
    const float before = music.time();
    // No Sync follows this wait, so the mixer runs on past the noted time unseen. Had Play not
    // restarted the voice, the next position would be above it, not below.
    Wait(100);
    music.Play();
    mixer->Sync(world->audioSources(), true);
    EXPECT_LT(music.time(), before);
}

// The clip is given as 0.12 seconds, so after 400 milliseconds it is over, and the second Sync has
// to tell the source so.
TEST_F(Mixing, ShortClipsEndInTheModelWhenTheMixerFinishes) {
    auto& click = Voice("button", 0.12f);
    world->Begin();
    click.Play();
    mixer->Sync(world->audioSources(), true);
    Wait(400);
    mixer->Sync(world->audioSources(), true);
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(Mixing, StartingAndFollowingVoicesAllocatesNothing) {
    auto& music = Voice("music_jig", 30);
    music.loop = true;
    auto& bottle = Voice("bottle", 0.4f);
    world->Begin();
    music.Play();
    mixer->Sync(world->audioSources(), true);
    // Opened only after the sources exist and the music sounds, as adding objects may allocate.
    // The bottle's first start falls inside, so it must be free of allocations as well. The count
    // covers operator new on every thread.
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 20; ++frame) {
        // The pitch climbs from 0.8 to 1.18 while the bottle restarts on every frame, without
        // waiting for the last one to end.
        bottle.pitch = 0.8f + 0.02f * static_cast<float>(frame);
        bottle.Play();
        music.mute = frame % 2 == 0;
        mixer->Sync(world->audioSources(), true);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

// The game's thirty pooled players and its music, all sounding at once, some muted, some at
// another pitch: each gets a voice of its own and plays on.
TEST_F(Mixing, EveryPlayerOfTheGameCanSoundAtOnce) {
    // The pointers are kept while more children are added, so the test relies on sources staying
    // where they are in memory.
    std::vector<engine::AudioSource*> players;
    for (int i = 0; i < 30; ++i) {
        players.push_back(&Voice("crowd", 2.5f));
        // Pitches run from 0.9 to 1.19. Even the fastest makes 2.5 seconds last about 2.1, so no
        // voice can end within the short wait below.
        players.back()->pitch = 0.9f + 0.01f * static_cast<float>(i);
        players.back()->mute = i % 3 == 0;
    }
    auto& music = Voice("music_jig", 30);
    music.loop = true;
    players.push_back(&music);
    world->Begin();
    for (engine::AudioSource* player : players) {
        player->Play();
    }
    mixer->Sync(world->audioSources(), true);
    Wait(200);
    mixer->Sync(world->audioSources(), true);
    for (const engine::AudioSource* player : players) {
        EXPECT_TRUE(player->isPlaying());
        EXPECT_GT(player->time(), 0.05f);
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Mixing, MissingClipIsOneErrorAndSilence) {
    auto& ghost = Voice("no_such_clip", 1);
    world->Begin();
    ghost.Play();
    for (int i = 0; i < 3; ++i) {
        mixer->Sync(world->audioSources(), true);
    }
    // Three Syncs but one line: the error is not repeated on each frame. The test must stop here
    // if there is no line, as the checks below read the first.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERROR"), std::string::npos);
    EXPECT_NE(lines[0].find("no_such_clip"), std::string::npos);
    EXPECT_TRUE(ghost.isPlaying());  // the model plays on by itself
}

}  // namespace
}  // namespace window_test
