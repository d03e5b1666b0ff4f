/*
 * Synthesises five noisy clips by summing layers into a buffer: filtered noise, struck modes and,
 * for the crowd, rendered voices. Seeds are fixed or count up from a fixed number, so a clip
 * repeats exactly from run to run. One Noise often feeds several choices in turn, so adding or
 * reordering a draw changes everything drawn after it. Where a clip uses addRoom it comes last, so
 * the echo follows the finished mix and is not shaped by the envelopes.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Clips.h"
#include "Voice.h"

namespace synth {

namespace {
// Clips and filters here must share this rate: the filters are tuned against it, so a clip made at
// another would play them at the wrong pitch.
constexpr int kRate = 44100;

void addSnareStroke(Clip& clip, double start, double tau, double amp, std::uint32_t seed) {
    Noise noise(seed);
    Biquad wires = Biquad::highPass(kRate, 1500, 0.7);
    Biquad body = Biquad::bandPass(kRate, 4200, 0.8);
    // Eight time constants take the decay to about 0.0003 of its peak, so stopping there is
    // inaudible. The min guards the buffer: the roll's accent at 1.18 s with tau 0.07 would run to
    // 1.74 s in a 1.6 s clip.
    const std::size_t end = std::min(clip.frames(), clip.indexOf(start + tau * 8));
    for (std::size_t i = clip.indexOf(start); i < end; ++i) {
        const double t = clip.timeOf(i) - start;
        const double n = noise.white();
        clip.samples[i] +=
            static_cast<float>(amp * strike(t, 0.0005, tau) * (wires.process(n) + body.process(n)));
    }
    addMode(clip, start, 186, tau * 0.8, amp * 0.9);
    addMode(clip, start, 331, tau * 0.5, amp * 0.5);
}

// One cheering voice of the crowd: "yeah!" or "woo!" with a rising, then falling pitch.
Clip crowdMember(Noise& dice, std::uint32_t seed) {
    // These four draws come from the caller's generator, so their number and order also decide the
    // voices, whistles and claps that follow.
    const double seconds = dice.uniform(0.5, 1.4);
    const double base = dice.uniform(110, 320);
    const double lift = dice.uniform(0.2, 0.5);
    const bool woo = dice.white() > 0.0;
    VoiceShape shape{
        .pitch =
            [=](double x) {
                // The min stops the sine after half a turn, so the pitch never dips below base:
                // with base 200 and lift 0.5 it peaks at 300 Hz near x = 0.38 and is back at 200
                // from x = 0.77.
                return base * (1.0 + lift * std::sin(std::numbers::pi * std::min(1.0, x * 1.3)));
            },
        .loudness =
            [](double x) { return smoothStep(x / 0.12) * (1.0 - smoothStep((x - 0.5) / 0.5)); },
        .vowelMix = [](double x) { return smoothStep(x / 0.4); },
        .breath = [](double) { return 0.2; },
        .from = woo ? vowels::u : vowels::e,
        .to = woo ? vowels::o : vowels::a,
        .jitter = 0.01,
        .formantShift = base > 200 ? 1.2 : 1.0,
    };
    return renderVoice(seconds, shape, seed);
}
}  // namespace

Clip paperFlip() {
    Clip clip(kRate, 0.400);
    Noise noise(31);
    // The sheet bends as it is lifted: a crackle of tiny creases, densest as it turns over.
    for (int crease = 0; crease < 140; ++crease) {
        const double start = 0.17 * std::pow(noise.uniform(0.0, 1.0), 0.8);
        const double amp = noise.uniform(0.1, 0.5) * (1.0 - 0.6 * start / 0.17);
        // A contact of 0.00004 s is under two samples, and 1 / contact is 25 kHz, far above these
        // modes, so even the highest crease is struck at full brightness.
        addStrike(clip, start, 0.00004, 0.0, {{noise.uniform(2200, 7500), 0.0008, 1.0}}, amp,
                  100 + static_cast<std::uint32_t>(crease));
    }
    // Then it whips over through the air, and lands flat with a soft pat and a last crease.
    Biquad air;
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        // Retuned before the filter is used, as a default Biquad passes its input unchanged. The
        // centre climbs from 700 to 3500 Hz between 0.04 and 0.20 s, while the swell is over by
        // 0.23 s, just before the pat.
        air.setBandPass(kRate, 700.0 + 2800.0 * smoothStep((t - 0.04) / 0.16), 0.9);
        const double swell = smoothStep((t - 0.03) / 0.09) * (1.0 - smoothStep((t - 0.13) / 0.1));
        clip.samples[n] += static_cast<float>(0.5 * swell * air.process(noise.white()));
    }
    addNoiseBurst(clip, 0.235, 0.01, Biquad::lowPass(kRate, 1600, 0.7), 0.6, 32);
    addStrike(clip, 0.24, 0.00004, 0.0, {{4300, 0.001, 1.0}}, 0.5, 33);
    addRoom(clip, 0.08, 0.35);
    return clip;
}

Clip whoosh() {
    Clip clip(kRate, 0.500);
    Noise noise(32);
    Biquad band, rumble = Biquad::lowPass(kRate, 250, 0.7);
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double x = clip.timeOf(n) / clip.seconds();
        // Both branches meet at 1 where x = 0.6. x stays below 1, which keeps the base of the
        // fractional power positive; a negative one would give NaN.
        const double swell =
            x < 0.6 ? std::pow(x / 0.6, 2.0) : std::pow(1.0 - (x - 0.6) / 0.4, 1.5);
        // The centre rises from 300 Hz to 2200 Hz at about x = 0.56, close to the loudest point,
        // and falls to some 480 Hz by the end.
        band.setBandPass(kRate,
                         300.0 + 1900.0 * std::pow(std::sin(std::numbers::pi * x * 0.9), 2.0), 1.6);
        const double w = noise.white();
        clip.samples[n] = static_cast<float>(swell * (band.process(w) + 0.6 * rumble.process(w)));
    }
    return clip;
}

Clip drumRoll() {
    Clip clip(kRate, 1.600);
    Noise timing(33);
    std::uint32_t seed = 100;
    int hand = 0;
    // Strokes fall 44 to 52 ms apart. The jitter must stay smaller than the step, or t might stop
    // advancing. Odd strokes are the weaker hand.
    for (double t = 0.0; t < 1.12; t += 0.048 + timing.uniform(-0.004, 0.004), ++hand) {
        const double crescendo = 0.4 + 0.6 * smoothStep(t / 1.12);
        addSnareStroke(clip, t, 0.035, crescendo * (hand % 2 == 0 ? 1.0 : 0.85), seed++);
    }
    addSnareStroke(clip, 1.18, 0.07, 1.2, seed);
    addMode(clip, 1.18, 58, 0.18, 1.2);  // the bass drum under the accent
    addMode(clip, 1.18, 92, 0.06, 0.6);
    return clip;
}

Clip crowdCheer() {
    Clip clip(kRate, 2.500);
    Noise dice(34);
    for (std::uint32_t member = 0; member < 40; ++member) {
        const double start = dice.uniform(0.0, 1.2);
        const double gain = dice.uniform(0.12, 0.3);
        // A voice starting at 1.2 s and lasting 1.4 s would outrun the clip; mixInto drops the
        // excess.
        mixInto(clip, crowdMember(dice, 200 + member), start, gain);
    }
    // A few of them whistle through their fingers.
    for (int whistler = 0; whistler < 3; ++whistler) {
        const double start = dice.uniform(0.3, 1.1);
        const double length = dice.uniform(0.35, 0.7);
        const double low = dice.uniform(1700, 2300);
        Noise breath(300 + static_cast<std::uint32_t>(whistler));
        Biquad hiss = Biquad::bandPass(kRate, low * 1.2, 4.0);
        double phase = 0.0;
        for (std::size_t i = clip.indexOf(start); i < clip.frames(); ++i) {
            const double x = (clip.timeOf(i) - start) / length;
            if (x >= 1.0)
                break;
            const double glide =
                x < 0.3 ? smoothStep(x / 0.3) : 1.0 - 0.35 * smoothStep((x - 0.5) / 0.5);
            // Summing the phase keeps the sine continuous while its pitch moves: from a low of
            // 2000 Hz it climbs to 2900, then sags to 2585.
            phase += kTau * low * (1.0 + 0.45 * glide) / kRate;
            const double env = smoothStep(x / 0.08) * (1.0 - smoothStep((x - 0.75) / 0.25));
            clip.samples[i] += static_cast<float>(
                0.05 * env * (std::sin(phase) + 0.3 * hiss.process(breath.white())));
        }
    }
    Noise noise(35);
    std::array<Biquad, 3> murmur{Biquad::bandPass(kRate, 520, 2.0),
                                 Biquad::bandPass(kRate, 1250, 2.0),
                                 Biquad::bandPass(kRate, 2600, 2.0)};
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        const double w = noise.white();
        double bed = 0.0;
        for (std::size_t k = 0; k < murmur.size(); ++k) {
            // The three bands share one noise sample, but their gains swing between 0.2 and 1 at
            // 3.1, 4.8 and 6.5 Hz, so the murmur keeps shifting instead of hissing evenly.
            bed += murmur[k].process(w) *
                   (0.6 + 0.4 * std::sin(kTau * (3.1 + 1.7 * double(k)) * t + double(k)));
        }
        clip.samples[n] += static_cast<float>(0.2 * bed);
    }
    for (int clap = 0; clap < 90; ++clap) {
        const double start = dice.uniform(0.25, 2.2);
        Noise hand(400 + static_cast<std::uint32_t>(clap));
        Biquad palm = Biquad::bandPass(kRate, dice.uniform(1100, 2000), 1.2);
        for (std::size_t i = clip.indexOf(start);
             i < std::min(clip.frames(), clip.indexOf(start + 0.05)); ++i) {
            clip.samples[i] += static_cast<float>(
                0.4 * strike(clip.timeOf(i) - start, 0.0005, 0.008) * palm.process(hand.white()));
        }
    }
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        // Nine tenths of the level swells over 0.9 s and fades from 1.5 s; the other tenth arrives
        // within 0.2 s and holds until 1.8 s, so the start is not silent. Both reach zero at 2.5
        // s.
        clip.samples[n] *=
            static_cast<float>(smoothStep(t / 0.9) * (1.0 - smoothStep((t - 1.5) / 1.0)) * 0.9 +
                               0.1 * smoothStep(t / 0.2) * (1.0 - smoothStep((t - 1.8) / 0.7)));
    }
    addRoom(clip, 0.22, 0.8);
    return clip;
}

Clip gateCreak() {
    Clip clip(kRate, 0.800);
    Noise noise(36);
    // The old wooden gate swung shut: its hinge creaks as it swings (stick, then slip: one click
    // per slip, ringing the hinge and the boards), then it bangs into its post and the latch drops.
    constexpr double kSwing = 0.3;
    std::array<Biquad, 4> hinge;
    const double modes[] = {480, 1130, 1870, 2950};
    // Zero makes the first slip fire on the first sample.
    double untilPulse = 0.0;
    Clip creak(kRate, kSwing);
    for (std::size_t n = 0; n < creak.frames(); ++n) {
        const double x = creak.timeOf(n) / kSwing;
        const double pressure = std::sin(std::numbers::pi * x);
        double excitation = 0.02 * noise.white();
        untilPulse -= 1.0 / kRate;
        if (untilPulse <= 0.0) {
            excitation += noise.uniform(0.6, 1.0);
            // The gap follows the pressure: about 16.7 ms at either end of the swing and 6.7 ms in
            // the middle, each varied by up to 15 % so that the clicks do not settle into a steady
            // tone.
            untilPulse = 1.0 / ((60.0 + 90.0 * pressure) * noise.uniform(0.85, 1.15));
        }
        double out = 0.0;
        for (std::size_t k = 0; k < hinge.size(); ++k) {
            hinge[k].setBandPass(kRate, modes[k] * (1.0 + 0.15 * x), 25.0);
            out += hinge[k].process(excitation) / double(k + 1);
        }
        creak.samples[n] = static_cast<float>(out * smoothStep(x / 0.1) * (0.4 + 0.6 * pressure));
    }
    fadeEdges(creak, 0.0, 0.006);  // stopped by the post, not cut off
    // Creak and bang are levelled separately before mixing, which fixes the creak's peak 7 dB
    // under the bang's however strongly the narrow filters ring.
    normalizePeak(creak, -7.0);
    mixInto(clip, creak, 0.0, 1.0);
    // Exactly the time left after the swing, 0.5 s, so the bang fills the clip to its end and does
    // not overlap the creak.
    Clip bang(kRate, clip.seconds() - kSwing);
    addStrike(bang, 0.0, 0.0025, 0.4, modeCloud(37, 36, 110, 2600, 0.08, 0.7, 0.55), 1.0, 38);
    addStrike(bang, 0.045, 0.0003, 0.3, {{1720, 0.03, 1.0}, {2890, 0.02, 0.6}, {4410, 0.012, 0.4}},
              0.25, 39);
    normalizePeak(bang, 0.0);
    mixInto(clip, bang, kSwing, 1.0);
    addRoom(clip, 0.15, 0.5);
    return clip;
}

}  // namespace synth
