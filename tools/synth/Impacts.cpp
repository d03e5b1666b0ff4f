#include <cmath>

#include "Clips.h"

namespace synth {

namespace {
constexpr int kRate = 44100;
}  // namespace

Clip buttonClick() {
    Clip clip(kRate, 0.120);
    addNoiseBurst(clip, 0.0, 0.003, Biquad::bandPass(kRate, 3000, 0.8), 1.0, 11);
    addMode(clip, 0.0, 1750, 0.012, 0.8);
    addMode(clip, 0.0, 3240, 0.007, 0.45);
    addMode(clip, 0.0, 620, 0.015, 0.35);
    return clip;
}

Clip tableHit() {
    Clip clip(kRate, 0.900);
    addPitchDrop(clip, 0.0, 95, 46, 0.05, 0.002, 0.20, 1.0);
    addNoiseBurst(clip, 0.0, 0.030, Biquad::lowPass(kRate, 1200, 0.7), 0.9, 12);
    const double modes[][3] = {{118, 0.16, 0.45},
                               {173, 0.12, 0.35},
                               {247, 0.09, 0.3},
                               {410, 0.06, 0.2},
                               {690, 0.04, 0.12}};
    for (const auto& m : modes)
        addMode(clip, 0.0, m[0], m[1], m[2]);
    softClip(clip, 1.8);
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
    addNoiseBurst(clip, 0.0, 0.0012, Biquad::highPass(kRate, 4000, 0.7), 0.6, 14);
    const double partials[][3] = {{2350, 0.16, 1.0},
                                  {2362, 0.14, 0.5},
                                  {5660, 0.08, 0.45},
                                  {10530, 0.04, 0.3},
                                  {16200, 0.025, 0.15}};
    for (const auto& p : partials)
        addMode(clip, 0.0, p[0], p[1], p[2]);
    return clip;
}

Clip mugClunk() {
    Clip clip(kRate, 0.300);
    addPitchDrop(clip, 0.0, 220, 130, 0.01, 0.001, 0.035, 0.7);
    addNoiseBurst(clip, 0.0, 0.008, Biquad::lowPass(kRate, 2500, 0.7), 0.6, 15);
    const double modes[][3] = {
        {312, 0.07, 0.7}, {725, 0.05, 0.5}, {1260, 0.03, 0.35}, {2110, 0.018, 0.2}};
    for (const auto& m : modes)
        addMode(clip, 0.0, m[0], m[1], m[2]);
    return clip;
}

Clip punchThump() {
    Clip clip(kRate, 0.350);
    addPitchDrop(clip, 0.0, 150, 48, 0.025, 0.001, 0.08, 1.0);
    addNoiseBurst(clip, 0.0, 0.018, Biquad::lowPass(kRate, 2600, 0.7), 1.0, 16);
    addNoiseBurst(clip, 0.0, 0.05, Biquad::bandPass(kRate, 300, 1.2), 0.8, 17);
    softClip(clip, 2.5);
    return clip;
}

Clip blockClack() {
    Clip clip(kRate, 0.180);
    addNoiseBurst(clip, 0.0, 0.002, Biquad::bandPass(kRate, 3500, 0.7), 1.0, 18);
    const double modes[][3] = {
        {1420, 0.025, 0.7}, {2310, 0.018, 0.5}, {3650, 0.012, 0.4}, {5230, 0.008, 0.25}};
    for (const auto& m : modes)
        addMode(clip, 0.0, m[0], m[1], m[2]);
    addPitchDrop(clip, 0.0, 260, 170, 0.01, 0.001, 0.02, 0.5);
    return clip;
}

}  // namespace synth
