#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// Plays every sound effect of the game from small pools of players made once, and mutes the
// effects and the music as two groups. The music itself is scene data: it plays by itself on the
// players of musicGroup, and only its mute flag is ours.
class SoundOperator : public engine::Component {
  public:
    enum class ID : std::int32_t {
        Button = 0,
        TableHit = 1,
        Heartbeat = 2,
        Bottle = 3,
        Mug = 4,
        StartFight = 5,
        Paperflip = 6,
        Crowd = 7,
        Congrats = 8,
        Ready = 9,
        VoiceFuddled = 10,
        VoiceWeak = 11,
        VoiceStrong = 12,
        Punch = 13,
        PunchWarning = 14,
        PunchCancel = 15,
        Gate = 16,
        Grunt = 17,
        PowerUp = 18,
        ShowScore = 19
    };
    static constexpr int kIdCount = static_cast<int>(ID::ShowScore) + 1;

    // One pool: players that all carry the same clip, on the same object.
    class ConcurrentAudio {
      public:
        ConcurrentAudio() = default;
        ConcurrentAudio(int count, const engine::AudioClip& audioClip,
                        engine::GameObject* rootObject);

        std::vector<engine::AudioSource*> aud;  // its length is fixed here
    };

    static inline SoundOperator* instance = nullptr;

    // --- Scene references (set by the scene, never changed here) ---
    engine::GameObject* musicGroup = nullptr;    // its players play the music
    engine::GameObject* soundFxGroup = nullptr;  // the pools' players are added here

    engine::AudioClip button;
    engine::AudioClip tableHit;
    engine::AudioClip heartbeat;
    engine::AudioClip bottle;
    engine::AudioClip mug;
    engine::AudioClip startFight;
    engine::AudioClip paperflip;
    engine::AudioClip crowd;
    engine::AudioClip congrats;
    engine::AudioClip ready;
    engine::AudioClip voiceFuddled;
    engine::AudioClip voiceWeak;
    engine::AudioClip voiceStrong;
    engine::AudioClip punch;
    engine::AudioClip punchWarning;
    engine::AudioClip punchCancel;
    engine::AudioClip gate;
    engine::AudioClip grunt;
    engine::AudioClip powerUp;
    engine::AudioClip showScore;

    // At pitch 1 and full volume.
    void PlaySound(ID name);
    // Pitch and volume drawn from the shared generator, both ranges with their ends.
    void PlaySoundRandomPitch(ID name, float pitchLow, float pitchHigh, float volumeLow,
                              float volumeHigh);
    // The click as it is: no other call plays its pool, so it keeps pitch 1 and full volume.
    void PlayButtonSound();
    // A muted player plays on silently; unmuting lets the rest of it be heard.
    void MuteSound(bool value);
    void MuteMusic(bool value);

    // The pool of an identifier, for whoever needs to look at its players.
    const ConcurrentAudio& Pool(ID name) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    // Null (and a warning) for a value outside the identifiers.
    ConcurrentAudio* PoolOf(ID name);
    // The player that has played longest; the first one when none plays.
    static engine::AudioSource* ChoosePlayer(const ConcurrentAudio& pool);
    void PlayOn(ID name, engine::AudioSource& player);
    static void MuteAll(engine::GameObject* group, bool value);

    std::array<ConcurrentAudio, kIdCount> audioArray;
};

// "Button", "TableHit", ...; "" for a value outside the identifiers.
std::string_view SoundName(SoundOperator::ID name);

}  // namespace game
