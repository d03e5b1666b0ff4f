/*
 * Renders a voice one sample at a time: the shape's curves are read at the current position, a
 * pulse-like tone and noise form one excitation, and four parallel band-pass filters colour it.
 * Phases, wobble, noise and filters carry over from sample to sample, so the samples must be made
 * in order.
 */
#include "Voice.h"

#include <cmath>

namespace synth {

namespace vowels {
// Rows hold frequency, bandwidth and gain, lowest resonance first. Keep that order: renderVoice
// blends two vowels row by row.
const Vowel a{{{730, 90, 1.0}, {1090, 110, 0.50}, {2440, 160, 0.25}, {3400, 250, 0.10}}};
const Vowel o{{{570, 80, 1.0}, {840, 90, 0.45}, {2410, 150, 0.15}, {3300, 250, 0.06}}};
const Vowel u{{{300, 70, 1.0}, {870, 90, 0.30}, {2240, 150, 0.08}, {3300, 250, 0.04}}};
const Vowel e{{{530, 80, 1.0}, {1840, 100, 0.45}, {2480, 150, 0.30}, {3500, 250, 0.12}}};
const Vowel i{{{270, 60, 1.0}, {2290, 100, 0.35}, {3010, 150, 0.30}, {3700, 250, 0.15}}};
const Vowel uh{{{640, 90, 1.0}, {1190, 100, 0.45}, {2390, 150, 0.20}, {3400, 250, 0.08}}};
}  // namespace vowels

namespace {
constexpr double kSourceCeiling = 5500.0;  // harmonics above this add only fizz

double harmonicSource(double phase, double freq) {
    double sum = 0.0;
    // The pitch must be above zero. At 82 Hz this gives 67 harmonics; above the ceiling it gives
    // none, and the tone is silent.
    const int count = static_cast<int>(kSourceCeiling / freq);
    for (int k = 1; k <= count; ++k)
        sum += ceilingTaper(k * freq, kSourceCeiling) * std::sin(k * phase) / k;
    return sum;
}
}  // namespace

Clip renderVoice(double seconds, const VoiceShape& shape, std::uint32_t seed) {
    Clip clip(44100, seconds);
    Noise noise(seed);
    std::array<Biquad, 4> resonators;
    double phase = 0.0, subPhase = 0.0, wobble = 0.0;
    const double rate = clip.rate;
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(clip.frames());
        const double freq = shape.pitch(x) * (1.0 + wobble);
        phase += kTau * freq / rate;
        // The octave below needs its own phase: half of phase would jump back at each wrap, after
        // only half a cycle.
        subPhase += kTau * freq * 0.5 / rate;
        if (phase >= kTau) {
            phase -= kTau;
            wobble = shape.jitter * noise.white();  // a new wobble per glottal period
        }
        if (subPhase >= kTau)
            subPhase -= kTau;
        const double voiced =
            harmonicSource(phase, freq) + shape.subharmonic * std::sin(subPhase) * 1.5;
        const double excitation = voiced * 0.5 + shape.breath(x) * noise.white();
        const double mix = clamp01(shape.vowelMix(x));
        double out = 0.0;
        for (std::size_t k = 0; k < resonators.size(); ++k) {
            const Formant& a = shape.from[k];
            const Formant& b = shape.to[k];
            const double centre = lerp(a.freq, b.freq, mix) * shape.formantShift;
            // The shift moves the centre but not the width in Hz, so q follows it: 730 Hz shifted
            // by 0.9 is 657 Hz, and with a width of 90 q is 7.3.
            const double q = centre / lerp(a.bandwidth, b.bandwidth, mix);
            resonators[k].setBandPass(rate, centre, q);
            out += lerp(a.gain, b.gain, mix) * resonators[k].process(excitation);
        }
        clip.samples[n] = static_cast<float>(out * shape.loudness(x));
    }
    return clip;
}

}  // namespace synth
