/*
 * Describes four character voices as curves over the clip's position and has renderVoice turn them
 * into sound. Each then gets a room effect as its last step; the roar and the grunt are distorted
 * before that. Each voice has its own fixed seed, so its noise does not depend on the other clips.
 */
#include <cmath>

#include "Clips.h"
#include "Voice.h"

namespace synth {

namespace {
// Rises over the first `attack` of the clip and falls from `releaseFrom` to silence at 1. Attack
// must be above 0 and releaseFrom below 1, or a division by zero follows. With 0.55, the fall is
// half done at x = 0.775.
double swell(double x, double attack, double releaseFrom) {
    return smoothStep(x / attack) * (1.0 - smoothStep((x - releaseFrom) / (1.0 - releaseFrom)));
}
}  // namespace

Clip dazedGroan() {
    VoiceShape shape{
        .pitch =
            [](double x) {
                // The 1.4 is the clip's length in seconds, turning x into time for a 2.5 Hz waver.
                // Change it together with the length given to renderVoice.
                return lerp(125, 82, x) * (1.0 + 0.08 * std::sin(kTau * 2.5 * x * 1.4));
            },
        .loudness = [](double x) { return swell(x, 0.12, 0.55); },
        .vowelMix = [](double x) { return smoothStep((x - 0.2) / 0.6); },
        .breath = [](double) { return 0.12; },
        .from = vowels::o,
        .to = vowels::u,
        .jitter = 0.015,
    };
    Clip clip = renderVoice(1.400, shape, 41);
    addRoom(clip, 0.1, 0.5);
    return clip;
}

Clip weakWhine() {
    VoiceShape shape{
        .pitch =
            [](double x) {
                // Both pieces meet at 345 Hz at x = 0.3, so the pitch does not jump. The loudness
                // below trembles with the same sine, so pitch and level crest together.
                return (x < 0.3 ? lerp(300, 345, x / 0.3) : lerp(345, 210, (x - 0.3) / 0.7)) *
                       (1.0 + 0.04 * std::sin(kTau * 7.0 * x));
            },
        .loudness =
            [](double x) { return swell(x, 0.1, 0.5) * (0.8 + 0.2 * std::sin(kTau * 7.0 * x)); },
        .vowelMix = [](double x) { return smoothStep(x / 0.7); },
        .breath = [](double) { return 0.25; },
        .from = vowels::i,
        .to = vowels::e,
        .jitter = 0.01,
        .formantShift = 1.1,
    };
    Clip clip = renderVoice(1.000, shape, 42);
    addRoom(clip, 0.1, 0.5);
    return clip;
}

Clip strongRoar() {
    VoiceShape shape{
        .pitch =
            [](double x) {
                return x < 0.25 ? lerp(90, 115, x / 0.25) : lerp(115, 85, (x - 0.25) / 0.75);
            },
        .loudness = [](double x) { return swell(x, 0.08, 0.6); },
        .vowelMix = [](double x) { return smoothStep((x - 0.6) / 0.4); },
        .breath = [](double x) { return 0.35 + 0.2 * x; },
        .from = vowels::a,
        .to = vowels::o,
        .jitter = 0.06,
        .subharmonic = 0.35,
        .formantShift = 0.9,
    };
    Clip clip = renderVoice(1.200, shape, 43);
    // Levelling the peak first makes the distortion equally strong whatever level the filters
    // gave. The room comes after it, so only the voice itself is distorted.
    normalizePeak(clip, 0.0);
    softClip(clip, 2.5);  // a strained, rasping throat
    addRoom(clip, 0.1, 0.5);
    return clip;
}

Clip playerGrunt() {
    // The effort of raising a fist: a catch in the throat, a short strained "hngh!" rising as it
    // pushes, then the breath let out.
    VoiceShape shape{
        .pitch =
            [](double x) {
                return x < 0.15 ? lerp(105, 160, x / 0.15) : lerp(160, 118, (x - 0.15) / 0.85);
            },
        .loudness = [](double x) { return swell(x, 0.04, 0.4); },
        .vowelMix = [](double x) { return smoothStep(x / 0.25); },
        .breath =
            [](double x) {
                // Breath starts at 0.7, drops to about 0.32 by x = 0.08, and grows again after
                // 0.6. Loudness scales it too, so it still fades out with the voice.
                return 0.1 + 0.6 * std::exp(-x / 0.08) + 0.3 * smoothStep((x - 0.6) / 0.4);
            },
        .from = vowels::u,
        .to = vowels::uh,
        .jitter = 0.05,
        .subharmonic = 0.25,
    };
    Clip clip = renderVoice(0.450, shape, 44);
    normalizePeak(clip, 0.0);
    softClip(clip, 2.2);
    addRoom(clip, 0.08, 0.35);
    return clip;
}

}  // namespace synth
