// "The Thirsty Elbow": a 32-bar jig in D (AABB), 6/8 at 128 dotted crotchets a minute: exactly 30
// s.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Clips.h"

namespace synth {

namespace {
constexpr int kMusicRate = 22050;
constexpr double kEighth = 60.0 / 128.0 / 3.0;
constexpr int kEighthsPerBar = 6;

struct Note {
    int midi;
    int eighths;
};

// MIDI numbers of the notes the tune uses.
enum : int {
    A3 = 57,
    D4 = 62,
    E4 = 64,
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    Cs5 = 73,
    D5 = 74,
    E5 = 76,
    Fs5 = 78
};

using Bar = std::vector<Note>;

const std::vector<Bar> kPartA = {{{A3, 1}, {D4, 1}, {D4, 1}, {Fs4, 1}, {D4, 1}, {D4, 1}},
                                 {{A4, 1}, {Fs4, 1}, {A4, 1}, {D5, 1}, {A4, 1}, {Fs4, 1}},
                                 {{G4, 1}, {B4, 1}, {G4, 1}, {Fs4, 1}, {A4, 1}, {Fs4, 1}},
                                 {{E4, 1}, {Fs4, 1}, {E4, 1}, {E4, 2}, {A3, 1}},
                                 {{A3, 1}, {D4, 1}, {D4, 1}, {Fs4, 1}, {D4, 1}, {D4, 1}},
                                 {{A4, 1}, {Fs4, 1}, {A4, 1}, {D5, 2}, {E5, 1}},
                                 {{Fs5, 1}, {E5, 1}, {D5, 1}, {Cs5, 1}, {B4, 1}, {A4, 1}}};
const std::vector<Bar> kPartB = {{{Fs5, 1}, {D5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}, {E5, 1}},
                                 {{D5, 1}, {B4, 1}, {G4, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                                 {{G4, 1}, {B4, 1}, {D5, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                                 {{E4, 1}, {Fs4, 1}, {G4, 1}, {A4, 1}, {B4, 1}, {Cs5, 1}},
                                 {{Fs5, 1}, {D5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}, {E5, 1}},
                                 {{D5, 1}, {Cs5, 1}, {B4, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                                 {{E4, 1}, {Fs4, 1}, {G4, 1}, {A4, 1}, {B4, 1}, {Cs5, 1}}};
const Bar kToRepeat = {{D5, 3},
                       {D4, 3}};  // last bar of a part that is played again, and of the piece
const Bar kOnward = {{D5, 3}, {D5, 2}, {E5, 1}};

// Chord of each half bar, as the root of the bass; the chord is built on it.
enum Chord { D, G, A };
const std::vector<std::pair<Chord, Chord>> kHarmonyA = {{D, D}, {D, D}, {G, D}, {A, A},
                                                        {D, D}, {D, D}, {G, A}, {D, D}};
const std::vector<std::pair<Chord, Chord>> kHarmonyB = {{D, A}, {G, D}, {G, D}, {A, A},
                                                        {D, A}, {G, D}, {A, A}, {D, D}};

int bassRoot(Chord c) {
    return c == D ? 38 : c == G ? 43 : 45;
}  // D2, G2, A2
int bassFifth(Chord c) {
    return c == D ? 45 : c == G ? 38 : 40;
}
std::vector<int> chordTones(Chord c) {
    if (c == D)
        return {50, 54, 57};
    if (c == G)
        return {55, 59, 62};
    return {57, 61, 64};
}

// Adds a rendered note into the loop, wrapping what runs past the end round to the start.
void addWrapped(Clip& loop, double start, const Clip& note, double gain) {
    const std::size_t offset = loop.indexOf(start);
    for (std::size_t i = 0; i < note.frames(); ++i) {
        loop.samples[(offset + i) % loop.frames()] += static_cast<float>(gain * note.samples[i]);
    }
}

// Violin body: an air resonance, a wood resonance and the bridge hill.
double fiddleBody(double f) {
    const auto peak = [f](double centre, double width) {
        return 1.0 / (1.0 + std::pow((f - centre) / width, 2));
    };
    return 0.3 + peak(290, 70) + 0.7 * peak(470, 100) + 0.9 * peak(2700, 800);
}

Clip fiddleNote(int midi, double length, double accent) {
    const double release = 0.05;
    Clip clip(kMusicRate, length + release);
    const double base = midiToHz(midi);
    std::vector<double> amps;
    for (int k = 1; k * base < 9000.0; ++k)
        amps.push_back(fiddleBody(k * base) / k);
    double phase = 0.0;
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        const double bow = smoothStep(t / 0.02) * (0.8 + 0.2 * accent * std::exp(-t / 0.08));
        const double lift = t < length ? 1.0 : 1.0 - smoothStep((t - length) / release);
        const double vibrato = 0.2 * smoothStep((t - 0.15) / 0.15) * std::sin(kTau * 5.8 * t);
        phase += kTau * base * std::pow(2.0, vibrato / 12.0) / kMusicRate;
        double sum = 0.0;
        for (std::size_t k = 0; k < amps.size(); ++k)
            sum += amps[k] * std::sin(double(k + 1) * phase);
        clip.samples[n] = static_cast<float>(accent * bow * lift * sum);
    }
    return clip;
}

// Karplus-Strong string: a burst of noise circulating in a damped delay line.
Clip pluckedString(int midi, double length, double brightness, std::uint32_t seed) {
    Clip clip(kMusicRate, length);
    const auto period = static_cast<std::size_t>(std::lround(kMusicRate / midiToHz(midi)));
    std::vector<double> line(period);
    Noise noise(seed);
    double smooth = 0.0;
    for (double& s : line)
        s = smooth = lerp(smooth, noise.white(), brightness);
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const std::size_t i = n % period;
        const double out = line[i];
        line[i] = 0.996 * 0.5 * (out + line[(i + 1) % period]);
        clip.samples[n] = static_cast<float>(out);
    }
    fadeEdges(clip, 0.002, 0.04);  // the player's palm stops the string
    return clip;
}

Clip footStomp(double accent) {
    Clip clip(kMusicRate, 0.25);
    addPitchDrop(clip, 0.0, 110, 55, 0.02, 0.001, 0.07, accent);
    addNoiseBurst(clip, 0.0, 0.02, Biquad::lowPass(kMusicRate, 600, 0.7), 0.8 * accent, 51);
    addMode(clip, 0.0, 190, 0.04, 0.4 * accent);
    return clip;
}

std::vector<Bar> tuneBars() {
    std::vector<Bar> bars;
    const auto part = [&bars](const std::vector<Bar>& body, const Bar& ending) {
        bars.insert(bars.end(), body.begin(), body.end());
        bars.push_back(ending);
    };
    part(kPartA, kToRepeat);
    part(kPartA, kOnward);
    part(kPartB, kOnward);
    part(kPartB, kToRepeat);
    return bars;
}

std::vector<std::pair<Chord, Chord>> harmonyBars() {
    std::vector<std::pair<Chord, Chord>> bars;
    for (const auto* part : {&kHarmonyA, &kHarmonyA, &kHarmonyB, &kHarmonyB}) {
        bars.insert(bars.end(), part->begin(), part->end());
    }
    return bars;
}
}  // namespace

Clip tavernJig() {
    const std::vector<Bar> bars = tuneBars();
    const double barLength = kEighth * kEighthsPerBar;
    Clip loop(kMusicRate, barLength * static_cast<double>(bars.size()));

    for (std::size_t b = 0; b < bars.size(); ++b) {
        int eighth = 0;
        for (const Note& note : bars[b]) {
            const double accent =
                eighth % 3 == 0 ? 1.0 : 0.8;  // the jig's lilt: lean on each group of three
            const double start = barLength * double(b) + kEighth * eighth;
            addWrapped(loop, start, fiddleNote(note.midi, kEighth * note.eighths * 0.95, accent),
                       0.5);
            eighth += note.eighths;
        }
    }

    const auto harmony = harmonyBars();
    std::uint32_t seed = 1000;
    for (std::size_t b = 0; b < harmony.size(); ++b) {
        const auto [first, second] = harmony[b];
        const double barStart = barLength * double(b);
        const double beat = kEighth * 3;
        addWrapped(loop, barStart, pluckedString(bassRoot(first), beat * 0.9, 0.5, seed++), 0.55);
        const int secondBass = first == second ? bassFifth(first) : bassRoot(second);
        addWrapped(loop, barStart + beat, pluckedString(secondBass, beat * 0.9, 0.5, seed++), 0.5);
        for (int half = 0; half < 2; ++half) {
            const auto tones = chordTones(half == 0 ? first : second);
            for (std::size_t s = 0; s < tones.size(); ++s) {
                const double strum = barStart + beat * half + kEighth * 2 + 0.008 * double(s);
                addWrapped(loop, strum, pluckedString(tones[s], kEighth * 0.9, 0.35, seed++), 0.2);
            }
        }
        addWrapped(loop, barStart, footStomp(1.0), 0.7);
        addWrapped(loop, barStart + beat, footStomp(0.8), 0.7);
    }
    return loop;
}

}  // namespace synth
