#include "Engine/AudioSource.h"

#include <cmath>

#include "Engine/World.h"

namespace engine {

void AudioSource::Play() {
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::Move(float dt) {
    time_ += dt * pitch;
    if (time_ < clip.length) {
        return;
    }
    if (!loop) {
        Stop();
    } else {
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
    Stop();
    world().Unregister(*this);
}

}  // namespace engine
