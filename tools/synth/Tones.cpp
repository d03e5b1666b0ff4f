/*
 * Builds four clips as sums of sine waves, each in its own 44100 Hz clip. The bell and the ding
 * hand a table of partials to one helper, the fanfare layers calls to another, and the sweep
 * computes its samples in its own loop. Both helpers mix into what the clip already holds, so
 * notes may overlap. Nothing here limits the sum, so samples can pass 1.0.
 */
#include <algorithm>
#include <cmath>

#include "Clips.h"

namespace synth {

namespace {
constexpr int kRate = 44100;
constexpr double kBrassCeiling = 9000.0;
constexpr double kSweepCeiling = 10000.0;

struct Partial {
    double ratio, amp, tau;
};

void addStruck(Clip& clip, double start, double base, const Partial* partials, std::size_t count,
               double amp) {
    for (std::size_t i = 0; i < count; ++i) {
        const Partial& p = partials[i];
        // Partials at or above 0.45 of the rate (19845 Hz at 44100) are dropped, because past half
        // the rate they would fold back as false tones.
        if (base * p.ratio < clip.rate * 0.45)
            addMode(clip, start, base * p.ratio, p.tau, amp * p.amp);
    }
}

// A brass note: brighter when louder, a lip slide into pitch, vibrato on long notes.
void addBrassNote(Clip& clip, double start, double length, double midi, double amp) {
    const double target = midiToHz(midi);
    const double release = 0.07;
    double phase = 0.0;
    const std::size_t end = std::min(clip.frames(), clip.indexOf(start + length + release));
    for (std::size_t n = clip.indexOf(start); n < end; ++n) {
        const double t = clip.timeOf(n) - start;
        const double rise = smoothStep(t / 0.035);
        const double fall = t < length ? 1.0 : 1.0 - (t - length) / release;
        // The attack overshoots: at 0.035 s env is about 1.09 before it settles, which is why the
        // brightness below clamps it.
        const double env =
            rise * (1.0 + 0.25 * std::exp(-t / 0.04)) * (0.85 + 0.15 * std::exp(-t / 0.3)) * fall;
        // Vibrato and slide are in semitones. The 0.10 s pickups of the fanfare are too short for
        // vibrato; its 1.2 s chord gets it.
        const double vibrato =
            length > 0.4 ? 0.12 * smoothStep((t - 0.25) / 0.2) * std::sin(kTau * 5.2 * t) : 0.0;
        const double slide = -0.6 * std::exp(-t / 0.02);
        const double freq = target * std::pow(2.0, (slide + vibrato) / 12.0);
        // Adding up the phase keeps the wave continuous while freq moves; a sine of freq times t
        // would bend the pitch wrongly.
        phase += kTau * freq / clip.rate;
        const double bright = 0.22 + 0.55 * std::clamp(env, 0.0, 1.0);
        double sum = 0.0, weight = 1.0;
        // The number of harmonics follows the pitch: C5 (523 Hz) has 17 under the ceiling, C3 (131
        // Hz) has 68.
        for (int k = 1; k * freq < kBrassCeiling; ++k, weight *= bright)
            sum += ceilingTaper(k * freq, kBrassCeiling) * weight * std::sin(k * phase);
        clip.samples[n] += static_cast<float>(amp * env * sum);
    }
}
}  // namespace

Clip boxingBell() {
    Clip clip(kRate, 2.800);
    const Partial partials[] = {{0.50, 0.30, 1.60}, {1.00, 1.00, 1.20}, {1.004, 0.60, 1.10},
                                {1.19, 0.45, 0.90}, {1.51, 0.40, 0.80}, {2.00, 0.50, 0.60},
                                {2.52, 0.30, 0.45}, {3.05, 0.25, 0.35}, {4.20, 0.20, 0.22},
                                {5.40, 0.15, 0.15}, {7.10, 0.10, 0.08}};
    const double strikes[][2] = {{0.0, 1.0}, {0.32, 0.85}, {0.64, 0.95}};
    for (const auto& s : strikes) {
        addStruck(clip, s[0], 760.0, partials, std::size(partials), s[1]);
        // Starting the noise from the same seed at each strike repeats the same click, scaled by
        // the strike's level.
        Noise noise(21);
        Biquad clapper = Biquad::bandPass(kRate, 5000, 1.0);
        for (std::size_t i = clip.indexOf(s[0]); i < clip.indexOf(s[0] + 0.02); ++i) {
            const double t = clip.timeOf(i) - s[0];
            clip.samples[i] += static_cast<float>(0.8 * s[1] * strike(t, 0.0002, 0.002) *
                                                  clapper.process(noise.white()));
        }
    }
    return clip;
}

Clip brassFanfare() {
    Clip clip(kRate, 1.800);
    // A pickup sounds for 0.10 s plus the 0.07 s release, so at 0.13 s spacing neighbours overlap
    // by 0.04 s.
    const double pickup[] = {0.0, 0.13, 0.26};
    for (double t : pickup) {
        addBrassNote(clip, t, 0.10, 67, 0.5);  // G4
        addBrassNote(clip, t, 0.10, 64, 0.4);  // E4
    }
    addBrassNote(clip, 0.40, 1.2, 72, 0.5);   // C5
    addBrassNote(clip, 0.40, 1.2, 67, 0.4);   // G4
    addBrassNote(clip, 0.40, 1.2, 64, 0.35);  // E4
    addBrassNote(clip, 0.40, 1.2, 48, 0.45);  // C3
    return clip;
}

Clip powerUpSweep() {
    Clip clip(kRate, 0.900);
    double phase = 0.0, sparklePhase = 0.0;
    const double arpeggio[] = {0, 4, 7, 12, 16, 19, 24, 28};
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        const double x = t / clip.seconds();
        // Climbs three octaves, 220 to 1760 Hz. The 0.8 power makes it rise sooner: halfway it is
        // at about 726 Hz, not 622.
        const double freq = 220.0 * std::pow(8.0, std::pow(x, 0.8));
        phase += kTau * freq / clip.rate;
        double square = 0.0;
        for (int k = 1; k * freq < kSweepCeiling; k += 2)
            square += ceilingTaper(k * freq, kSweepCeiling) * std::sin(k * phase) / k;
        // A step lasts a tenth of the clip, 0.09 s. The eighth note is reached at x = 0.7, and the
        // min holds it to the end instead of running off the table.
        const auto step =
            std::min<std::size_t>(std::size(arpeggio) - 1, static_cast<std::size_t>(x * 10.0));
        sparklePhase += kTau * midiToHz(69 + arpeggio[step]) / clip.rate;
        const double tremolo = 0.8 + 0.2 * std::sin(kTau * 18.0 * t);
        const double env = smoothStep(t / 0.05) * (1.0 - smoothStep((t - 0.7) / 0.2));
        clip.samples[n] =
            static_cast<float>(env * (tremolo * square + 0.3 * std::sin(sparklePhase)));
    }
    return clip;
}

Clip scoreDing() {
    Clip clip(kRate, 0.900);
    const Partial partials[] = {{1.0, 1.0, 0.50},   {1.002, 0.4, 0.45}, {2.0, 0.35, 0.35},
                                {2.76, 0.20, 0.25}, {4.07, 0.12, 0.12}, {5.40, 0.06, 0.08}};
    addStruck(clip, 0.0, 1318.5, partials, std::size(partials), 1.0);  // E6
    return clip;
}

}  // namespace synth
