// The tavern's music: two jigs played as a set, 64 bars of 6/8 at 128 dotted crotchets a minute,
// exactly 60 s. "The Thirsty Elbow" in D on the fiddle, then "The Landlord's Knuckles" in G on the
// tin whistle, each part twice and never the same way twice (ornaments, a second voice, the drum
// joining in), and back to the start: the loop has no seam, and its minute does not wear thin.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Clips.h"

namespace synth {

namespace {
constexpr int kMusicRate = 22050;
constexpr double kEighth = 60.0 / 128.0 / 3.0;
constexpr int kEighthsPerBar = 6;
constexpr double kBar = kEighth * kEighthsPerBar;

struct Note {
    int midi;
    int eighths;
};

// MIDI numbers of the notes the tunes use.
enum : int {
    A3 = 57,
    B3 = 59,
    D4 = 62,
    E4 = 64,
    Fs4 = 66,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    Cs5 = 73,
    D5 = 74,
    E5 = 76,
    Fs5 = 78,
    G5 = 79,
    A5 = 81
};

using Bar = std::vector<Note>;

// The chord of each half bar, named by its root.
enum Chord { D, G, A, C, Em };
using Harmony = std::pair<Chord, Chord>;

// One part of a tune: seven bars, then an ending for the first time through and one for the
// second, and the chords under its eight bars.
struct Part {
    std::vector<Bar> body;
    Bar firstEnding;
    Bar secondEnding;
    std::vector<Harmony> harmony;
};

const Part kElbowA{{{{A3, 1}, {D4, 1}, {D4, 1}, {Fs4, 1}, {D4, 1}, {D4, 1}},
                    {{A4, 1}, {Fs4, 1}, {A4, 1}, {D5, 1}, {A4, 1}, {Fs4, 1}},
                    {{G4, 1}, {B4, 1}, {G4, 1}, {Fs4, 1}, {A4, 1}, {Fs4, 1}},
                    {{E4, 1}, {Fs4, 1}, {E4, 1}, {E4, 2}, {A3, 1}},
                    {{A3, 1}, {D4, 1}, {D4, 1}, {Fs4, 1}, {D4, 1}, {D4, 1}},
                    {{A4, 1}, {Fs4, 1}, {A4, 1}, {D5, 2}, {E5, 1}},
                    {{Fs5, 1}, {E5, 1}, {D5, 1}, {Cs5, 1}, {B4, 1}, {A4, 1}}},
                   {{D5, 3}, {D4, 3}},
                   {{D5, 3}, {D5, 2}, {E5, 1}},
                   {{D, D}, {D, D}, {G, D}, {A, A}, {D, D}, {D, D}, {G, A}, {D, D}}};
const Part kElbowB{{{{Fs5, 1}, {D5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}, {E5, 1}},
                    {{D5, 1}, {B4, 1}, {G4, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                    {{G4, 1}, {B4, 1}, {D5, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                    {{E4, 1}, {Fs4, 1}, {G4, 1}, {A4, 1}, {B4, 1}, {Cs5, 1}},
                    {{Fs5, 1}, {D5, 1}, {Fs5, 1}, {E5, 1}, {Cs5, 1}, {E5, 1}},
                    {{D5, 1}, {Cs5, 1}, {B4, 1}, {A4, 1}, {Fs4, 1}, {D4, 1}},
                    {{E4, 1}, {Fs4, 1}, {G4, 1}, {A4, 1}, {B4, 1}, {Cs5, 1}}},
                   {{D5, 3}, {D5, 2}, {E5, 1}},
                   // Into the second tune: down to its key's fifth.
                   {{D5, 3}, {A4, 2}, {D4, 1}},
                   {{D, A}, {G, D}, {G, D}, {A, A}, {D, A}, {G, D}, {A, A}, {D, D}}};
const Part kKnucklesA{{{{G4, 1}, {B4, 1}, {D5, 1}, {G5, 1}, {D5, 1}, {B4, 1}},
                       {{C5, 1}, {E5, 1}, {C5, 1}, {B4, 1}, {D5, 1}, {B4, 1}},
                       {{A4, 1}, {B4, 1}, {C5, 1}, {D5, 1}, {E5, 1}, {Fs5, 1}},
                       {{G5, 1}, {Fs5, 1}, {E5, 1}, {D5, 1}, {B4, 1}, {G4, 1}},
                       {{E4, 1}, {G4, 1}, {B4, 1}, {E5, 1}, {B4, 1}, {G4, 1}},
                       {{C5, 1}, {B4, 1}, {A4, 1}, {B4, 1}, {G4, 1}, {E4, 1}},
                       {{D4, 1}, {Fs4, 1}, {A4, 1}, {D5, 1}, {C5, 1}, {A4, 1}}},
                      {{G4, 3}, {G4, 2}, {D4, 1}},
                      {{G4, 3}, {G4, 2}, {B4, 1}},
                      {{G, G}, {C, G}, {D, D}, {G, G}, {Em, Em}, {C, Em}, {D, D}, {G, G}}};
const Part kKnucklesB{{{{B4, 1}, {D5, 1}, {G5, 1}, {G5, 1}, {Fs5, 1}, {G5, 1}},
                       {{A5, 1}, {G5, 1}, {Fs5, 1}, {G5, 1}, {D5, 1}, {B4, 1}},
                       {{C5, 1}, {E5, 1}, {G5, 1}, {G5, 1}, {Fs5, 1}, {E5, 1}},
                       {{D5, 1}, {E5, 1}, {Fs5, 1}, {G5, 1}, {A5, 1}, {Fs5, 1}},
                       {{G5, 1}, {Fs5, 1}, {E5, 1}, {D5, 1}, {B4, 1}, {G4, 1}},
                       {{C5, 1}, {D5, 1}, {E5, 1}, {D5, 1}, {B4, 1}, {G4, 1}},
                       {{A4, 1}, {B4, 1}, {C5, 1}, {B4, 1}, {A4, 1}, {Fs4, 1}}},
                      {{G4, 3}, {G4, 2}, {D5, 1}},
                      // Back to the first tune, which starts from A below.
                      {{G4, 2}, {B3, 1}, {D4, 1}, {E4, 1}, {Fs4, 1}},
                      {{G, G}, {D, G}, {C, C}, {D, D}, {G, G}, {C, G}, {D, D}, {G, A}}};

enum class Lead { Fiddle, Whistle };

// One time through a part, and how it is played.
struct Pass {
    const Part* part;
    bool second;  // takes the second ending
    Lead lead;
    bool ornaments;    // cuts on the strong notes, as a player dresses a tune the second time
    bool secondVoice;  // a fiddle a third below (or an octave below the whistle)
    bool drum;         // the frame drum joins the stomping
};

const std::vector<Pass> kSet = {
    {&kElbowA, false, Lead::Fiddle, false, false, false},
    {&kElbowA, true, Lead::Fiddle, true, false, true},
    {&kElbowB, false, Lead::Fiddle, false, false, true},
    {&kElbowB, true, Lead::Fiddle, true, true, true},
    {&kKnucklesA, false, Lead::Whistle, false, false, false},
    {&kKnucklesA, true, Lead::Whistle, true, true, true},
    {&kKnucklesB, false, Lead::Whistle, true, false, true},
    {&kKnucklesB, true, Lead::Whistle, true, true, true},
};

int bassRoot(Chord c) {
    switch (c) {
        case D:
            return 38;  // D2
        case G:
            return 43;
        case A:
            return 45;
        case C:
            return 48;
        case Em:
            return 40;
    }
    return 38;
}
int bassFifth(Chord c) {
    return bassRoot(c) + (bassRoot(c) >= 45 ? -5 : 7);
}
std::vector<int> chordTones(Chord c) {
    switch (c) {
        case D:
            return {50, 54, 57};
        case G:
            return {55, 59, 62};
        case A:
            return {57, 61, 64};
        case C:
            return {55, 60, 64};
        case Em:
            return {52, 55, 59};
    }
    return {50, 54, 57};
}

// The note two steps of the key below: a third under the tune (D major or G major).
int thirdBelow(int midi, bool keyOfG) {
    const int dMajor[] = {2, 4, 6, 7, 9, 11, 1};
    const int gMajor[] = {7, 9, 11, 0, 2, 4, 6};
    const int* scale = keyOfG ? gMajor : dMajor;
    const int pitchClass = midi % 12;
    for (int degree = 0; degree < 7; ++degree) {
        if (scale[degree] != pitchClass)
            continue;
        const int target = scale[(degree + 5) % 7];
        int under = midi - 1;
        while (under % 12 != target)
            --under;
        return under;
    }
    return midi - 4;  // not in the key (none of our notes): a major third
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

// A tin whistle an octave above the written note: a nearly pure tone with breath in it, and the
// chiff of the tongue at the start of each note.
Clip whistleNote(int midi, double length, double accent, std::uint32_t seed) {
    const double release = 0.03;
    Clip clip(kMusicRate, length + release);
    const double base = midiToHz(midi + 12);
    Noise noise(seed);
    Biquad breath = Biquad::bandPass(kMusicRate, base, 6.0);
    Biquad chiff = Biquad::bandPass(kMusicRate, std::min(2.0 * base, 9000.0), 2.0);
    double phase = 0.0;
    for (std::size_t n = 0; n < clip.frames(); ++n) {
        const double t = clip.timeOf(n);
        const double blow = smoothStep(t / 0.015) * (0.85 + 0.15 * accent);
        const double lift = t < length ? 1.0 : 1.0 - smoothStep((t - length) / release);
        const double vibrato = 0.12 * smoothStep((t - 0.2) / 0.15) * std::sin(kTau * 5.3 * t);
        phase += kTau * base * std::pow(2.0, vibrato / 12.0) / kMusicRate;
        const double w = noise.white();
        const double tone =
            std::sin(phase) + 0.1 * std::sin(2 * phase) + 0.04 * std::sin(3 * phase);
        const double air = 0.4 * breath.process(w) + 0.8 * std::exp(-t / 0.012) * chiff.process(w);
        clip.samples[n] = static_cast<float>(accent * lift * blow * (tone + air));
    }
    return clip;
}

Clip leadNote(Lead lead, int midi, double length, double accent, std::uint32_t seed) {
    return lead == Lead::Fiddle ? fiddleNote(midi, length, accent)
                                : whistleNote(midi, length, 0.9 * accent, seed);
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

// The frame drum: a deep stroke of the stick's end, or a light one of its tip.
Clip drumStroke(bool deep, std::uint32_t seed) {
    Clip clip(kMusicRate, 0.3);
    if (deep) {
        addPitchDrop(clip, 0.0, 105, 72, 0.03, 0.002, 0.09, 1.0);
    } else {
        addPitchDrop(clip, 0.0, 170, 140, 0.01, 0.001, 0.03, 0.4);
    }
    addNoiseBurst(clip, 0.0, deep ? 0.015 : 0.006, Biquad::bandPass(kMusicRate, 900, 0.8),
                  deep ? 0.4 : 0.5, seed);
    return clip;
}

// The notes of one bar of a pass, cut before a strong note when the player dresses the tune.
void playBar(Clip& loop, const Bar& bar, double barStart, const Pass& pass, std::uint32_t& seed) {
    const bool keyOfG = pass.part == &kKnucklesA || pass.part == &kKnucklesB;
    int eighth = 0;
    for (const Note& note : bar) {
        const double accent = eighth % 3 == 0 ? 1.0 : 0.8;  // the jig's lilt: lean on each three
        const double start = barStart + kEighth * eighth;
        const double length = kEighth * note.eighths * 0.95;
        const double gain = 0.5;
        if (pass.ornaments && eighth % 3 == 0) {
            // A cut: the briefest flick of a note above, on the beat, before the note itself.
            const double cut = 0.028;
            addWrapped(loop, start, leadNote(pass.lead, note.midi + 3, cut, 0.7, seed++),
                       0.6 * gain);
            addWrapped(loop, start + cut,
                       leadNote(pass.lead, note.midi, length - cut, accent, seed++), gain);
        } else {
            addWrapped(loop, start, leadNote(pass.lead, note.midi, length, accent, seed++), gain);
        }
        if (pass.secondVoice) {
            const int under = pass.lead == Lead::Fiddle
                                  ? thirdBelow(note.midi, keyOfG)
                                  : note.midi;  // the fiddle under the whistle
            addWrapped(loop, start, fiddleNote(under, length, accent),
                       pass.lead == Lead::Fiddle ? 0.28 : 0.22);
        }
        eighth += note.eighths;
    }
}

// The band under the tune: bass on the beats, chords off them, feet and drum.
void accompanyBar(Clip& loop, const Harmony& harmony, double barStart, const Pass& pass,
                  std::uint32_t& seed) {
    const double beat = kEighth * 3;
    const auto [first, second] = harmony;
    addWrapped(loop, barStart, pluckedString(bassRoot(first), beat * 0.9, 0.5, seed++), 0.55);
    const int secondBass = first == second ? bassFifth(first) : bassRoot(second);
    addWrapped(loop, barStart + beat, pluckedString(secondBass, beat * 0.9, 0.5, seed++), 0.5);
    for (int half = 0; half < 2; ++half) {
        const auto tones = chordTones(half == 0 ? first : second);
        // The whistle's tune has the chords on the third and sixth eighths only; the fiddle's
        // also fills the second and fifth when the drum plays.
        for (int off = pass.lead == Lead::Fiddle && pass.drum ? 1 : 2; off <= 2; ++off) {
            for (std::size_t s = 0; s < tones.size(); ++s) {
                const double strum = barStart + beat * half + kEighth * off + 0.008 * double(s);
                addWrapped(loop, strum, pluckedString(tones[s], kEighth * 0.9, 0.35, seed++),
                           off == 2 ? 0.2 : 0.12);
            }
        }
    }
    addWrapped(loop, barStart, footStomp(1.0), 0.7);
    addWrapped(loop, barStart + beat, footStomp(0.8), 0.7);
    if (pass.drum) {
        for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
            const bool deep = eighth % 3 == 0;
            addWrapped(loop, barStart + kEighth * eighth, drumStroke(deep, seed++),
                       deep ? 0.35 : (eighth % 3 == 2 ? 0.3 : 0.2));
        }
    }
}
}  // namespace

Clip tavernJig() {
    const double passLength = kBar * 8;
    Clip loop(kMusicRate, passLength * static_cast<double>(kSet.size()));
    std::uint32_t seed = 1000;
    for (std::size_t p = 0; p < kSet.size(); ++p) {
        const Pass& pass = kSet[p];
        for (std::size_t b = 0; b < 8; ++b) {
            const Bar& bar = b < 7
                                 ? pass.part->body[b]
                                 : (pass.second ? pass.part->secondEnding : pass.part->firstEnding);
            const double barStart = passLength * double(p) + kBar * double(b);
            playBar(loop, bar, barStart, pass, seed);
            accompanyBar(loop, pass.part->harmony[b], barStart, pass, seed);
        }
    }
    return loop;
}

}  // namespace synth
