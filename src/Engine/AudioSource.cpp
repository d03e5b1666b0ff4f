/*
 * Keeps a voice's playing flag and position, and tells the world only when a registered voice
 * changes between stopped and playing. Advance moves the position until the first
 * SetTimeFromMixer, and leaves it alone from then on. A Play before Awake is remembered and
 * announced once Awake has registered the voice.
 */
#include "Engine/AudioSource.h"

#include <cmath>

#include "Engine/World.h"

namespace engine {

void AudioSource::Play() {
    if (!playing_ && registered_) {
        world().VoiceStarted(*this);
    }
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void AudioSource::Stop() {
    if (playing_ && registered_) {
        world().VoiceStopped(*this);
    }
    playing_ = false;
    time_ = 0;
}

void AudioSource::Advance(float dt) {
    if (!playing_ || mixerReportsTime_) {
        return;
    }
    time_ += dt * pitch;
    if (time_ < clip.length) {
        return;
    }
    if (!loop) {
        Stop();
    } else {
        // A loop keeps the overshoot: 2.1 s in a 2 s clip becomes 0.1. A zero length is kept out
        // of fmod, which would give NaN.
        time_ = clip.length > 0 ? std::fmod(time_, clip.length) : 0;
    }
}

void AudioSource::SetTimeFromMixer(float seconds, bool stillPlaying) {
    mixerReportsTime_ = true;
    if (stillPlaying) {
        time_ = seconds;
    } else {
        Stop();
    }
}

void AudioSource::Awake() {
    world().Register(*this);
    registered_ = true;
    if (playing_) {
        world().VoiceStarted(*this);  // played before the scene woke
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Stop must come before registered_ is cleared, or the world would not hear that the voice
    // ended.
    Stop();
    world().Unregister(*this);
    registered_ = false;
}

}  // namespace engine
