// Struck things: each is a force pulse driving the modes of the bodies that meet, the softer the
// blow the longer the pulse and the duller the sound, in a small wooden room.
#include <cmath>
#include <vector>

#include "Clips.h"

namespace synth {

namespace {
constexpr int kRate = 44100;

// The tavern's oak table: a low boom of the whole top and dense knocking modes above it.
std::vector<Mode> tableTop(std::uint32_t seed) {
    std::vector<Mode> modes = modeCloud(seed, 48, 150, 3200, 0.09, 0.7, 0.55);
    modes.push_back({84, 0.20, 1.6});
    modes.push_back({131, 0.14, 1.1});
    modes.push_back({197, 0.10, 0.8});
    return modes;
}

// A glass bottle: paired modes of its shell (a slightly out-of-round bottle rings each mode twice,
// a hair apart, and the pair beats) and the hollow note of the air inside.
std::vector<Mode> glassBottle(double base, double ring = 1.0) {
    const double shell[][3] = {{1.0, 0.32, 1.0},  {2.32, 0.20, 0.7}, {4.25, 0.11, 0.55},
                               {6.63, 0.06, 0.4}, {9.4, 0.035, 0.3}, {12.6, 0.02, 0.2}};
    std::vector<Mode> modes;
    for (const auto& m : shell) {
        modes.push_back({base * m[0], ring * m[1], m[2]});
        modes.push_back({base * m[0] * 1.006, ring * m[1] * 0.9, m[2] * 0.6});
    }
    modes.push_back({190, 0.05, 0.5});
    return modes;
}

// Small glass and wood jumping on the table after a blow: quiet clinks and knocks.
void addRattle(Clip& clip, double start, double amp) {
    // Lying on their sides and touching each other, they ring only briefly.
    addStrike(clip, start, 0.0003, 0.2, glassBottle(2650, 0.3), 0.05 * amp, 61);
    addStrike(clip, start + 0.037, 0.0008, 0.3, modeCloud(62, 10, 380, 2600, 0.03, 0.6, 0.5),
              0.35 * amp, 63);
    addStrike(clip, start + 0.071, 0.0003, 0.2, glassBottle(3120, 0.3), 0.03 * amp, 64);
}
}  // namespace

Clip buttonClick() {
    Clip clip(kRate, 0.120);
    // A small block of hard wood tapped with a fingernail: a bright tock with a little body.
    std::vector<Mode> block = modeCloud(11, 14, 900, 6000, 0.03, 0.6, 0.45);
    block.push_back({1480, 0.045, 1.4});
    block.push_back({560, 0.03, 0.6});
    addStrike(clip, 0.0, 0.0003, 0.3, block, 1.0, 12);
    addRoom(clip, 0.06, 0.3);
    return clip;
}

Clip tableHit() {
    Clip clip(kRate, 0.900);
    // Two forearms slamming the top: a heavy, soft blow for the boom, a harder knock within it for
    // the crack of the wood.
    addStrike(clip, 0.0, 0.003, 0.4, tableTop(13), 1.0, 14);
    addStrike(clip, 0.003, 0.0008, 0.5, modeCloud(15, 30, 400, 4200, 0.04, 0.5, 0.4), 0.5, 16);
    addNoiseBurst(clip, 0.0, 0.012, Biquad::bandPass(kRate, 1800, 0.6), 0.25, 17);
    addRattle(clip, 0.05, 1.0);
    softClip(clip, 1.4);
    addRoom(clip, 0.16, 0.55);
    return clip;
}

Clip heartbeat() {
    Clip clip(kRate, 0.900);
    const double beats[][3] = {{0.02, 58, 1.0}, {0.31, 70, 0.7}};  // "lub", then the quieter "dub"
    for (const auto& b : beats) {
        addPitchDrop(clip, b[0], b[1] * 1.4, b[1], 0.03, 0.012, 0.065, b[2]);
        addNoiseBurst(clip, b[0], 0.030, Biquad::lowPass(kRate, 220, 0.7), 0.5 * b[2], 13);
    }
    return clip;
}

Clip bottleClink() {
    Clip clip(kRate, 0.400);
    // Glass on wood: the bottle's ring, the knock of the table under it, a quick second touch as
    // it settles.
    addStrike(clip, 0.0, 0.00012, 0.3, glassBottle(1870), 1.0, 18);
    addStrike(clip, 0.0, 0.0008, 0.3, modeCloud(19, 12, 250, 1800, 0.035, 0.6, 0.5), 0.5, 20);
    addNoiseBurst(clip, 0.0, 0.0015, Biquad::highPass(kRate, 3500, 0.7), 0.35, 21);
    addStrike(clip, 0.031, 0.00012, 0.3, glassBottle(1870), 0.35, 22);
    addRoom(clip, 0.1, 0.4);
    return clip;
}

Clip mugClunk() {
    Clip clip(kRate, 0.350);
    // A heavy stoneware mug full of beer set down hard: a dull knock of its thick wall and of the
    // table, and the beer slopping inside.
    std::vector<Mode> wall = {{410, 0.06, 1.0},
                              {980, 0.04, 0.6},
                              {1650, 0.025, 0.45},
                              {2580, 0.015, 0.3},
                              {3700, 0.01, 0.2}};
    addStrike(clip, 0.0, 0.0008, 0.3, wall, 1.0, 23);
    addStrike(clip, 0.0, 0.0022, 0.4, tableTop(24), 0.55, 25);
    Noise drops(26);
    for (int bubble = 0; bubble < 9; ++bubble) {
        // A bubble rings at the note of its size and rises in pitch as it nears the surface.
        const double start = 0.02 + drops.uniform(0.0, 0.16);
        const double freq = drops.uniform(700, 1900);
        const double tau = drops.uniform(0.006, 0.014);
        double phase = 0.0;
        for (std::size_t i = clip.indexOf(start); i < clip.frames(); ++i) {
            const double t = clip.timeOf(i) - start;
            if (t > tau * 8)
                break;
            phase += kTau * freq * (1.0 + 6.0 * t) / kRate;
            clip.samples[i] += static_cast<float>(0.12 * strike(t, 0.0005, tau) * std::sin(phase));
        }
    }
    Noise slosh(27);
    Biquad splash = Biquad::bandPass(kRate, 1400, 0.8);
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        const double t = clip.timeOf(i);
        clip.samples[i] += static_cast<float>(0.09 * strike(t - 0.012, 0.02, 0.05) *
                                              splash.process(slosh.white()));
    }
    addRoom(clip, 0.1, 0.4);
    return clip;
}

Clip punchThump() {
    Clip clip(kRate, 0.350);
    // A fist landing on a body: the slap of knuckles on skin, the smack of the flesh and cloth,
    // and the deep thud of the chest behind them.
    addPitchDrop(clip, 0.0, 140, 52, 0.022, 0.002, 0.075, 1.0);
    addNoiseBurst(clip, 0.0, 0.004, Biquad::highPass(kRate, 1800, 0.7), 0.9, 28);
    addStrike(clip, 0.0, 0.0025, 0.8, modeCloud(29, 20, 180, 1400, 0.03, 0.5, 0.5), 0.9, 30);
    addNoiseBurst(clip, 0.002, 0.03, Biquad::bandPass(kRate, 420, 1.0), 0.7, 31);
    softClip(clip, 2.2);
    addRoom(clip, 0.1, 0.45);
    return clip;
}

Clip blockClack() {
    Clip clip(kRate, 0.180);
    // A flat palm snapping a fist aside: a sharp slap, and the knock of knuckle on knuckle.
    addNoiseBurst(clip, 0.0, 0.005, Biquad::bandPass(kRate, 2600, 0.6), 0.8, 32);
    addStrike(clip, 0.0, 0.0006, 0.5, modeCloud(33, 16, 700, 4200, 0.035, 0.5, 0.4), 1.0, 34);
    addPitchDrop(clip, 0.0, 240, 160, 0.01, 0.001, 0.03, 0.6);
    addRoom(clip, 0.08, 0.35);
    return clip;
}

}  // namespace synth
