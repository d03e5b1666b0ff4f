#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/AudioSource.h"
#include "Engine/Log.h"

namespace sdl {

// Plays the world's voices through OpenAL Soft. Every clip of assets/audio is loaded when the
// mixer opens and every OpenAL source is made then, so starting a sound allocates nothing. Each
// frame Sync mirrors the playing AudioSources (clip, pitch, gain, loop, restarts) and, when asked,
// reports the mixer's playback position back to the model. With no audio device the game plays
// on silently (one warning).
// Opening the device and reading the clips takes a start tens of milliseconds, so it happens on a
// thread of its own (where there are threads) while the game builds and draws its first frame;
// until FinishOpening the mixer is silent, and a voice playing then starts where its source is.
class AudioMixer {
  public:
    static constexpr std::size_t kVoices = 32;

    AudioMixer(const engine::Log& log, const std::filesystem::path& audioFolder);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Waits for the device and the clips, and logs what went wrong meanwhile. Once is enough.
    void FinishOpening();
    bool available() const { return opened_ && context_ != nullptr; }
    std::size_t clipCount() const { return buffers_.size(); }

    void Sync(const std::vector<engine::AudioSource*>& sources, bool reportPositions);
    // The application went to the background (or came back): every voice holds (or goes on).
    void SetPaused(bool paused);

  private:
    struct Voice {
        ALuint source = 0;
        const engine::AudioSource* owner = nullptr;
        std::uint32_t playCount = 0;
        bool seen = false;
    };

    // Run while opening: they note their problems for FinishOpening to log.
    void Open();
    void LoadClips(const std::filesystem::path& folder);
    void Note(engine::LogLevel level, std::string text);
    Voice* VoiceOf(const engine::AudioSource& source);
    Voice* FreeVoice();
    bool Start(Voice& voice, const engine::AudioSource& source);
    void Release(Voice& voice);

    const engine::Log& log_;
    std::thread opener_;
    bool opened_ = false;  // FinishOpening has run: the mixer is this thread's
    std::vector<std::pair<engine::LogLevel, std::string>> notes_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<std::string, ALuint> buffers_;
    std::array<Voice, kVoices> voices_{};
    std::unordered_set<std::string> reportedMissing_;
    bool reportedFull_ = false;
    bool paused_ = false;
};

}  // namespace sdl
