#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

Clip::Clip(int sampleRate, double seconds)
    : rate(sampleRate),
      samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

std::size_t Clip::indexOf(double seconds) const {
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * rate)));
}

Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

double Noise::white() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::uniform(double low, double high) {
    return low + (white() + 1.0) * 0.5 * (high - low);
}

Biquad Biquad::lowPass(double rate, double freq, double q) {
    Biquad f;
    f.setLowPass(rate, freq, q);
    return f;
}

Biquad Biquad::highPass(double rate, double freq, double q) {
    Biquad f;
    f.setHighPass(rate, freq, q);
    return f;
}

Biquad Biquad::bandPass(double rate, double freq, double q) {
    Biquad f;
    f.setBandPass(rate, freq, q);
    return f;
}

namespace {
struct Angle {
    double cosw, alpha;
};

Angle angleOf(double rate, double freq, double q) {
    const double w = kTau * std::clamp(freq, 1.0, rate * 0.49) / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

void Biquad::setLowPass(double rate, double freq, double q) {
    const auto [c, a] = angleOf(rate, freq, q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::setHighPass(double rate, double freq, double q) {
    const auto [c, a] = angleOf(rate, freq, q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::setBandPass(double rate, double freq, double q) {
    const auto [c, a] = angleOf(rate, freq, q);
    set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

double smoothStep(double x) {
    const double t = clamp01(x);
    return t * t * (3.0 - 2.0 * t);
}

double ceilingTaper(double freq, double ceiling) {
    return 1.0 - smoothStep((freq - 0.7 * ceiling) / (0.3 * ceiling));
}

double strike(double t, double attack, double tau) {
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

void addMode(Clip& clip, double start, double freq, double tau, double amp) {
    const std::size_t first = clip.indexOf(start);
    const double end = start + tau * 9.0;  // below -78 dB from here on
    for (std::size_t i = first; i < clip.frames() && clip.timeOf(i) < end; ++i) {
        const double t = clip.timeOf(i) - start;
        clip.samples[i] +=
            static_cast<float>(amp * strike(t, 0.0005, tau) * std::sin(kTau * freq * t));
    }
}

void addNoiseBurst(Clip& clip, double start, double tau, Biquad filter, double amp,
                   std::uint32_t seed) {
    Noise noise(seed);
    const std::size_t end = std::min(clip.frames(), clip.indexOf(start + tau * 9.0));
    for (std::size_t i = clip.indexOf(start); i < end; ++i) {
        const double t = clip.timeOf(i) - start;
        clip.samples[i] +=
            static_cast<float>(amp * strike(t, 0.0003, tau) * filter.process(noise.white()));
    }
}

void addPitchDrop(Clip& clip, double start, double high, double low, double glide, double attack,
                  double tau, double amp) {
    double phase = 0.0;
    const std::size_t end = std::min(clip.frames(), clip.indexOf(start + attack + tau * 9.0));
    for (std::size_t i = clip.indexOf(start); i < end; ++i) {
        const double t = clip.timeOf(i) - start;
        const double freq = low + (high - low) * std::exp(-t / glide);
        phase += kTau * freq / clip.rate;
        clip.samples[i] += static_cast<float>(amp * strike(t, attack, tau) * std::sin(phase));
    }
}

void mixInto(Clip& target, const Clip& source, double start, double gain) {
    const std::size_t offset = target.indexOf(start);
    for (std::size_t i = 0; i < source.frames() && offset + i < target.frames(); ++i) {
        target.samples[offset + i] += static_cast<float>(gain * source.samples[i]);
    }
}

void softClip(Clip& clip, double drive) {
    for (float& s : clip.samples)
        s = static_cast<float>(std::tanh(drive * s) / std::tanh(drive));
}

void normalizePeak(Clip& clip, double peakDbfs) {
    float peak = 0.0f;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    if (peak <= 0.0f)
        return;
    const float gain = static_cast<float>(dbToGain(peakDbfs)) / peak;
    for (float& s : clip.samples)
        s *= gain;
}

void fadeEdges(Clip& clip, double fadeIn, double fadeOut) {
    const std::size_t n = clip.frames();
    const std::size_t in = std::min(n, clip.indexOf(fadeIn));
    const std::size_t out = std::min(n, clip.indexOf(fadeOut));
    for (std::size_t i = 0; i < in; ++i)
        clip.samples[i] *= static_cast<float>(smoothStep(double(i) / in));
    for (std::size_t i = 0; i < out; ++i) {
        clip.samples[n - 1 - i] *= static_cast<float>(smoothStep(double(i) / out));
    }
}

}  // namespace synth
