// Building blocks shared by every clip: buffers, deterministic noise, filters, envelopes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

constexpr double kTau = 2.0 * std::numbers::pi;

// A mono clip of float samples in [-1, 1] at a fixed sample rate.
struct Clip {
    Clip(int sampleRate, double seconds);

    std::size_t frames() const { return samples.size(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    double timeOf(std::size_t index) const { return static_cast<double>(index) / rate; }
    std::size_t indexOf(double seconds) const;

    int rate;
    std::vector<float> samples;
};

// xorshift32: the same seed always gives the same clip.
class Noise {
  public:
    explicit Noise(std::uint32_t seed);
    double white();  // uniform in [-1, 1)
    double uniform(double low, double high);

  private:
    std::uint32_t state_;
};

// RBJ biquad in transposed direct form II; coefficients can be retuned per sample for sweeps.
class Biquad {
  public:
    static Biquad lowPass(double rate, double freq, double q);
    static Biquad highPass(double rate, double freq, double q);
    static Biquad bandPass(double rate, double freq, double q);  // 0 dB at the centre

    void setLowPass(double rate, double freq, double q);
    void setHighPass(double rate, double freq, double q);
    void setBandPass(double rate, double freq, double q);
    double process(double x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

double dbToGain(double db);
double midiToHz(double note);
double lerp(double a, double b, double t);
double clamp01(double x);
double smoothStep(double x);  // 0..1 with zero slope at both ends

// Weight of a partial at `freq` in an additive tone cut at `ceiling`: partials fade out over the
// top 30 % instead of vanishing at once, which would click while the pitch moves.
double ceilingTaper(double freq, double ceiling);

// Linear attack then exponential decay with time constant tau; 0 before the start.
double strike(double t, double attack, double tau);

// Adds a decaying sine (a struck mode) starting at `start` seconds.
void addMode(Clip& clip, double start, double freq, double tau, double amp);

// Adds filtered noise with an instant attack and exponential decay: the contact of a hit.
void addNoiseBurst(Clip& clip, double start, double tau, Biquad filter, double amp,
                   std::uint32_t seed);

// Adds a sine whose pitch falls exponentially from `high` to `low`: the body of a thump.
void addPitchDrop(Clip& clip, double start, double high, double low, double glide, double attack,
                  double tau, double amp);

// Adds `source` into `target` at `start` seconds, scaled by `gain`; samples past the end are
// dropped.
void mixInto(Clip& target, const Clip& source, double start, double gain);

// A two-pole resonator: struck by a unit impulse it rings as a sine of amplitude 1 at `freq`,
// dying away with time constant `tau`. A bank of them is the body of anything struck.
class Resonator {
  public:
    Resonator(double rate, double freq, double tau);
    double process(double x);

  private:
    double gain_, c1_, c2_;
    double y1_ = 0, y2_ = 0;
};

// One mode of a struck body.
struct Mode {
    double freq;
    double tau;
    double amp;
};

// Modes scattered at random between `low` and `high` Hz (evenly on a log scale): the dense,
// irregular modes of a plank or a tabletop. Higher modes ring shorter (tau falls as
// (low / f)^tauSlope) and weaker (amp falls as (low / f)^ampSlope).
std::vector<Mode> modeCloud(std::uint32_t seed, int count, double low, double high, double tauAtLow,
                            double tauSlope, double ampSlope);

// A strike: a half-sine force pulse `contact` seconds long (soft and slow for a fist, short and
// hard for glass), with `roughness` of noise in it, driving every mode. The pulse itself decides
// how bright the hit is: modes above about 1 / contact are barely excited.
void addStrike(Clip& clip, double start, double contact, double roughness,
               const std::vector<Mode>& modes, double amp, std::uint32_t seed);

// A small wooden room (four damped combs, then two allpasses): `wet` of its echo is added, dying
// away in about `decay` seconds.
void addRoom(Clip& clip, double wet, double decay);

// Removes any offset from silence that clipping or asymmetric shapes left in the clip.
void blockDc(Clip& clip);

void softClip(Clip& clip, double drive);
void normalizePeak(Clip& clip, double peakDbfs);
void fadeEdges(Clip& clip, double fadeIn, double fadeOut);

// Loudness as broadcast meters weigh it (K-weighting, LUFS for one channel), of the loudest
// 400 ms of the samples; a clip shorter than that is measured as if silence followed it, as short
// sounds seem quieter to the ear.
double loudestMomentLufs(const std::vector<float>& samples, int rate);
// Scales the clip so that its loudest moment measures `lufs`.
void normalizeLoudness(Clip& clip, double lufs);
// Holds every sample at or below `ceilingDbfs`, pulling the gain down just before a peak (1.5 ms
// ahead) and letting it back over 60 ms, so that nothing clips and no edge is heard.
// Returns the deepest cut it made, in dB (0 when the clip stayed under the ceiling).
double limitPeak(Clip& clip, double ceilingDbfs);

}  // namespace synth
