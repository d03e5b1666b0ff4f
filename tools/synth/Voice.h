// Formant voice: a harmonic glottal source and breath noise through four vowel resonances.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "Dsp.h"

namespace synth {

struct Formant {
    double freq;
    double bandwidth;
    double gain;
};

using Vowel = std::array<Formant, 4>;

namespace vowels {
extern const Vowel a;   // "ah"
extern const Vowel o;   // "oh"
extern const Vowel u;   // "oo"
extern const Vowel e;   // "eh"
extern const Vowel i;   // "ee"
extern const Vowel uh;  // "uh"
}  // namespace vowels

// Every curve takes the position in the clip from 0 to 1.
struct VoiceShape {
    std::function<double(double)> pitch;     // Hz
    std::function<double(double)> loudness;  // 0..1
    std::function<double(double)> vowelMix;  // 0 = `from`, 1 = `to`
    std::function<double(double)> breath;    // noise level against the voiced level
    Vowel from;
    Vowel to;
    double jitter = 0.0;        // random pitch wobble per period, as a fraction
    double subharmonic = 0.0;   // level of a growl an octave below
    double formantShift = 1.0;  // >1 for a smaller throat
};

Clip renderVoice(double seconds, const VoiceShape& shape, std::uint32_t seed);

}  // namespace synth
