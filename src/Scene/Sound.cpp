// The sound: the operator with its two groups, the jig that plays by itself on the music group,
// and the clip of every sound effect.
#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "Scene/AudioClips.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/SoundOperator.h"

namespace scene {
namespace {

void BuildMusic(engine::GameObject& musicGroup) {
    auto& music = musicGroup.AddComponent<engine::AudioSource>();
    music.clip = Clip("music_jig");
    music.loop = true;
    music.playOnAwake = true;
    // Under the effects, so a bottle or a roar is never lost in the tune.
    music.volume = 0.6f;
}

void GiveClips(game::SoundOperator& sound) {
    sound.button = Clip("button");
    sound.tableHit = Clip("table_hit");
    sound.heartbeat = Clip("heartbeat");
    sound.bottle = Clip("bottle");
    sound.mug = Clip("mug");
    sound.startFight = Clip("start_fight");
    sound.paperflip = Clip("paperflip");
    sound.crowd = Clip("crowd");
    sound.congrats = Clip("congrats");
    sound.ready = Clip("ready");
    sound.voiceFuddled = Clip("voice_fuddled");
    sound.voiceWeak = Clip("voice_weak");
    sound.voiceStrong = Clip("voice_strong");
    sound.punch = Clip("punch");
    sound.punchWarning = Clip("punch_warning");
    sound.punchCancel = Clip("punch_cancel");
    sound.gate = Clip("gate");
    sound.grunt = Clip("grunt");
    sound.powerUp = Clip("power_up");
    sound.showScore = Clip("show_score");
}

}  // namespace

void BuildSound(engine::GameObject& root, Wiring& wiring) {
    engine::GameObject& node = Node(root, "SoundOperator");
    auto& sound = node.AddComponent<game::SoundOperator>();
    engine::GameObject& music = wiring.Hold("musicGroup", Node(node, "musicGroup"));
    BuildMusic(music);
    sound.musicGroup = &music;
    // The operator adds its pools' players here when it is created.
    sound.soundFxGroup = &wiring.Hold("soundFxGroup", Node(node, "soundFxGroup"));
    GiveClips(sound);
}

}  // namespace scene
