#pragma once

#include <cstdint>

#include "Engine/AssetName.h"
#include "Engine/Component.h"

namespace engine {

// One voice. The world advances its position; the SDL backend plays it through the mixer and
// writes the real position back, the headless backend only counts.
class AudioSource : public Component {
  public:
    AudioClip clip;
    float pitch = 1;
    float volume = 1;
    bool mute = false;  // a muted voice keeps playing silently
    bool loop = false;
    bool playOnAwake = false;  // starts on the first OnEnable; disabling the object stops it

    // From the start; a playing voice restarts.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // playback position in seconds (0 when stopped)

    // Backend side: bumps on every Play, so a mixer can tell a restart from a voice still playing.
    std::uint32_t playCount() const { return playCount_; }
    void Advance(float dt);  // headless model of the position
    void SetTimeFromMixer(float seconds, bool stillPlaying);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool playing_ = false;
    bool registered_ = false;  // on the world's lists: between Awake and OnDestroy
    float time_ = 0;
    std::uint32_t playCount_ = 0;
    bool playedOnAwake_ = false;
    bool mixerReportsTime_ = false;  // once the mixer reports positions, Advance leaves them alone
};

}  // namespace engine
