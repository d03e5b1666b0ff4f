/*
 * Builds sounds sample by sample and finishes them in place. The add functions sum struck tones,
 * filtered noise and resonating bodies onto what a Clip already holds, so layers can be stacked in
 * one clip. Further passes then clip, fade, add echoes, remove offset or set the level, each
 * working on the result of the one before. Filters and resonators remember past samples and must
 * be fed in time order. Randomness comes from seeded Noise, so the same seed repeats the same
 * sound.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace synth {

Clip::Clip(int sampleRate, double seconds)
    : rate(sampleRate),
      samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

// Times before 0 land on the first sample. The result may lie past the end, so callers bound it by
// frames().
std::size_t Clip::indexOf(double seconds) const {
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * rate)));
}

// A state of 0 would stay 0 through every shift and xor, so that seed is swapped for another
// constant.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

// A 32-bit xorshift step. The state is never 0, so the result stays strictly between -1 and 1.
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

// The frequency is held below half the sample rate, where a digital filter stops making sense, so
// a sweep may overshoot without breaking it. A higher q gives a smaller alpha and a sharper
// resonance.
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

// Dividing by a0 here saves process() that work per sample. Only coefficients change: z1_ and z2_
// are kept, so a filter can be retuned in the middle of a sound without restarting.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + z1_;
    // z1_ must take the old z2_ before the next line replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz.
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

// Full gain up to 70 % of the ceiling, none from the ceiling on. With a ceiling of 10000 Hz, 8500
// Hz is halfway and gets 0.5.
double ceilingTaper(double freq, double ceiling) {
    return 1.0 - smoothStep((freq - 0.7 * ceiling) / (0.3 * ceiling));
}

// An envelope that climbs in a straight line to 1 at `attack`, then falls to about 37 % after each
// further `tau`. An attack of 0 skips the climb, and with it the division.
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
        // Rounding can put the first sample slightly before the start; t is then negative and
        // strike() keeps it silent.
        const double t = clip.timeOf(i) - start;
        clip.samples[i] +=
            static_cast<float>(amp * strike(t, 0.0005, tau) * std::sin(kTau * freq * t));
    }
}

// The filter is a copy, so the caller's own keeps its state and can serve for several bursts.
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
        // The phase is summed step by step because the frequency moves; sin(kTau * freq * t) would
        // bend the pitch wrongly. From 200 Hz towards 50 Hz the tone is at about 105 Hz after one
        // `glide`, which must be above 0.
        phase += kTau * freq / clip.rate;
        clip.samples[i] += static_cast<float>(amp * strike(t, attack, tau) * std::sin(phase));
    }
}

// Whatever of the source runs past the target's end is dropped; the target never grows.
void mixInto(Clip& target, const Clip& source, double start, double gain) {
    const std::size_t offset = target.indexOf(start);
    for (std::size_t i = 0; i < source.frames() && offset + i < target.frames(); ++i) {
        target.samples[offset + i] += static_cast<float>(gain * source.samples[i]);
    }
}

// Dividing by tanh(drive) keeps a full-scale sample at full scale while quieter ones are raised:
// with a drive of 2, 0.5 becomes about 0.79. The drive must not be 0.
void softClip(Clip& clip, double drive) {
    for (float& s : clip.samples)
        s = static_cast<float>(std::tanh(drive * s) / std::tanh(drive));
}

void normalizePeak(Clip& clip, double peakDbfs) {
    float peak = 0.0f;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    // Silence has no peak to scale from and would divide by zero.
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
    // The first factor is 0, so the clip starts, and below ends, on exact silence without a click.
    // If the two fades overlap, their factors multiply.
    for (std::size_t i = 0; i < in; ++i)
        clip.samples[i] *= static_cast<float>(smoothStep(double(i) / in));
    for (std::size_t i = 0; i < out; ++i) {
        clip.samples[n - 1 - i] *= static_cast<float>(smoothStep(double(i) / out));
    }
}

// A two-pole filter that rings at `freq` and loses a factor of e every `tau` seconds. The gain of
// sin(w) makes a single input of 1 ring with a starting amplitude of 1 at any frequency, so mode
// amplitudes compare directly.
Resonator::Resonator(double rate, double freq, double tau) {
    const double w = kTau * std::clamp(freq, 1.0, rate * 0.49) / rate;
    const double r = std::exp(-1.0 / (tau * rate));
    gain_ = std::sin(w);
    c1_ = 2.0 * r * std::cos(w);
    c2_ = -r * r;
}

double Resonator::process(double x) {
    const double y = gain_ * x + c1_ * y1_ + c2_ * y2_;
    // The older output is saved first; swapped, both would hold y.
    y2_ = y1_;
    y1_ = y;
    return y;
}

std::vector<Mode> modeCloud(std::uint32_t seed, int count, double low, double high, double tauAtLow,
                            double tauSlope, double ampSlope) {
    Noise dice(seed);
    std::vector<Mode> modes;
    for (int i = 0; i < count; ++i) {
        // Even draws on a logarithmic scale, so each octave gets about the same number of modes:
        // between 100 and 1600 Hz a draw of 0.5 gives 400 Hz.
        const double freq = low * std::pow(high / low, dice.uniform(0.0, 1.0));
        const double ratio = low / freq;
        // With a slope of 1, a mode four times above `low` rings a quarter as long, before the
        // random spread. The braces draw decay first and amplitude second; changing that order
        // changes what each seed sounds like.
        modes.push_back({freq, tauAtLow * std::pow(ratio, tauSlope) * dice.uniform(0.7, 1.3),
                         std::pow(ratio, ampSlope) * dice.uniform(0.4, 1.0)});
    }
    return modes;
}

void addStrike(Clip& clip, double start, double contact, double roughness,
               const std::vector<Mode>& modes, double amp, std::uint32_t seed) {
    // The force pulse, with an area of one: an ideal hit would give every mode its full amp.
    const auto pulseFrames = std::max<std::size_t>(1, clip.indexOf(contact));
    std::vector<double> pulse(pulseFrames);
    Noise noise(seed);
    // The half-sine below sums to about 2 * pulseFrames / pi, which this undoes. Four frames sum
    // to 2.613 and the scale is 0.393, giving 1.03; only very short pulses stray far from one.
    const double scale = std::numbers::pi / (2.0 * static_cast<double>(pulseFrames));
    for (std::size_t i = 0; i < pulseFrames; ++i) {
        const double shape = std::sin(std::numbers::pi * (double(i) + 0.5) / double(pulseFrames));
        pulse[i] = scale * shape * (1.0 + roughness * noise.white());
    }
    const std::size_t first = clip.indexOf(start);
    for (const Mode& mode : modes) {
        if (mode.freq >= 0.45 * clip.rate)
            continue;  // it would fold back down as a false note
        // Each mode gets its own resonator, driven by the same pulse. A long contact spans several
        // cycles of a high mode and largely cancels it, so softer hits sound duller.
        Resonator body(clip.rate, mode.freq, mode.tau);
        const std::size_t end =
            std::min(clip.frames(), first + pulseFrames + clip.indexOf(mode.tau * 9.0));
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t k = i - first;
            const double force = k < pulseFrames ? pulse[k] : 0.0;
            clip.samples[i] += static_cast<float>(amp * mode.amp * body.process(force));
        }
    }
}

// Four damped echo loops side by side, then two diffusers in a row, mixed under the dry sound. The
// clip keeps its length, so it needs room at the end or the tail is cut off.
void addRoom(Clip& clip, double wet, double decay) {
    const double rate = clip.rate;
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double feedback = 0, damped = 0;
    };
    // Delays that share no factor, so their echoes never line up into a buzz.
    const double combSeconds[] = {0.0253, 0.0297, 0.0331, 0.0371};
    std::array<Comb, 4> combs;
    for (std::size_t k = 0; k < combs.size(); ++k) {
        combs[k].line.assign(static_cast<std::size_t>(combSeconds[k] * rate), 0.0);
        // Chosen so that echoes drop by 60 dB in `decay` seconds: at 0.5 s the 0.0253 s loop keeps
        // about 0.705 per trip. The damping makes high frequencies fade sooner.
        combs[k].feedback = std::pow(10.0, -3.0 * combSeconds[k] / decay);
    }
    struct Allpass {
        std::vector<double> line;
        std::size_t at = 0;
    };
    std::array<Allpass, 2> allpasses{
        Allpass{std::vector<double>(static_cast<std::size_t>(0.0051 * rate), 0.0)},
        Allpass{std::vector<double>(static_cast<std::size_t>(0.0017 * rate), 0.0)}};
    constexpr double kDamping = 0.35;  // wood and cloth swallow the highs first
    constexpr double kDiffusion = 0.6;
    for (float& sample : clip.samples) {
        const double dry = sample;
        double echo = 0.0;
        for (Comb& comb : combs) {
            // Read before the slot is rewritten, which makes the delay exactly the length of the
            // line.
            const double out = comb.line[comb.at];
            comb.damped = out * (1.0 - kDamping) + comb.damped * kDamping;
            comb.line[comb.at] = dry + comb.feedback * comb.damped;
            comb.at = (comb.at + 1) % comb.line.size();
            echo += out * 0.25;
        }
        for (Allpass& pass : allpasses) {
            // An all-pass: it smears the echoes in time but passes every frequency equally
            // strongly. This holds only while the same kDiffusion is used in both places.
            const double delayed = pass.line[pass.at];
            const double in = echo + kDiffusion * delayed;
            pass.line[pass.at] = in;
            pass.at = (pass.at + 1) % pass.line.size();
            echo = delayed - kDiffusion * in;
        }
        sample = static_cast<float>(dry + wet * echo);
    }
}

void blockDc(Clip& clip) {
    // One pole at about 10 Hz: far below anything we play.
    const double pole = 1.0 - kTau * 10.0 / clip.rate;
    double lastIn = 0.0, lastOut = 0.0;
    for (float& s : clip.samples) {
        const double out = s - lastIn + pole * lastOut;
        // Must be stored before `s` is overwritten, as the filter needs the raw input. A constant
        // input then gives a difference of 0 and the output dies away.
        lastIn = s;
        lastOut = out;
        s = static_cast<float>(out);
    }
}

namespace {

// The two stages of the K-weighting filter for any sample rate: a high shelf of about +4 dB above
// 1.7 kHz (the head), then a high pass at 38 Hz.
struct KWeighting {
    // The tangent compensates for the frequency warping of the digital filter, so both corners
    // stay in place at any sample rate.
    explicit KWeighting(double rate) {
        const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / rate);
        const double shelfQ = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + shelfK / shelfQ + shelfK * shelfK;
        shelf = {
            (vh + vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2.0 * (shelfK * shelfK - vh) / a0,
            (vh - vb * shelfK / shelfQ + shelfK * shelfK) / a0, 2.0 * (shelfK * shelfK - 1.0) / a0,
            (1.0 - shelfK / shelfQ + shelfK * shelfK) / a0};
        const double passK = std::tan(std::numbers::pi * 38.13547087602444 / rate);
        const double passQ = 0.5003270373238773;
        const double p0 = 1.0 + passK / passQ + passK * passK;
        pass = {1.0, -2.0, 1.0, 2.0 * (passK * passK - 1.0) / p0,
                (1.0 - passK / passQ + passK * passK) / p0};
    }
    struct Stage {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    double run(double x) { return pass.run(shelf.run(x)); }
    Stage shelf{}, pass{};
};

}  // namespace

// Takes the loudest 0.4 s stretch, not the average, so trailing silence does not lower the result
// of a longer clip. A clip shorter than that is padded with silence: 0.1 s of sound reads about 6
// dB lower than the same sound held for the full window.
double loudestMomentLufs(const std::vector<float>& samples, int rate) {
    KWeighting weighting(rate);
    const auto window = static_cast<std::size_t>(0.4 * rate);
    const std::size_t frames = std::max(samples.size(), window);
    std::vector<double> energy(frames + 1, 0.0);  // running sum of the weighted squares
    for (std::size_t i = 0; i < frames; ++i) {
        const double y = weighting.run(i < samples.size() ? samples[i] : 0.0);
        energy[i + 1] = energy[i] + y * y;
    }
    const auto hop = static_cast<std::size_t>(0.01 * rate);
    double loudest = 0.0;
    // The running sum gives the energy of a window in one subtraction. Windows start 10 ms apart
    // and overlap, so a short hit is caught nearly whole.
    for (std::size_t end = window; end <= frames; end += hop) {
        loudest = std::max(loudest, (energy[end] - energy[end - window]) / double(window));
    }
    // A mean square of 0.1 gives -10.691. Silence has no logarithm and returns -999 instead.
    return loudest > 0.0 ? -0.691 + 10.0 * std::log10(loudest) : -999.0;
}

void normalizeLoudness(Clip& clip, double lufs) {
    const double now = loudestMomentLufs(clip.samples, clip.rate);
    // Catches the -999 of silence, which would otherwise ask for an enormous gain.
    if (now < -200.0)
        return;
    // From -30 to -18 is 12 dB, a factor of about 3.98. Peaks are not looked at and may rise past
    // full scale; limitPeak is what holds them down.
    const auto gain = static_cast<float>(dbToGain(lufs - now));
    for (float& s : clip.samples)
        s *= gain;
}

// Lowers the gain shortly before each sample above the ceiling and lets it recover slowly, so
// peaks are held without the distortion of clipping. Returns the deepest reduction in dB.
double limitPeak(Clip& clip, double ceilingDbfs) {
    const double ceiling = dbToGain(ceilingDbfs);
    const std::size_t n = clip.frames();
    const std::size_t ahead = std::max<std::size_t>(1, clip.indexOf(0.0015));
    // The gain each sample needs, then the least of it over the next `ahead` samples...
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::abs(clip.samples[i]);
        need[i] = level > ceiling ? ceiling / level : 1.0;
    }
    std::vector<double> least(n);
    std::deque<std::size_t> window;  // indices of a rising run of needs, for a sliding minimum
    // Runs backwards so the samples ahead are already in the window. A need that is no smaller
    // than a newer, earlier one can never be the minimum again and is dropped; the front is
    // therefore the least. Each index enters and leaves at most once, which keeps this linear.
    for (std::size_t i = n; i-- > 0;) {
        while (!window.empty() && need[window.back()] >= need[i])
            window.pop_back();
        window.push_back(i);
        while (window.front() > i + ahead)
            window.pop_front();
        least[i] = need[window.front()];
    }
    // ...averaged over the `ahead` samples before: a ramp down that is at or below every need it
    // passes, since each average covers the sample it is applied to.
    const double release = 1.0 - std::exp(-1.0 / (0.06 * clip.rate));
    double sum = 0.0, gain = 1.0, deepest = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += least[i];
        if (i >= ahead)
            sum -= least[i - ahead];
        // The first samples divide by as many values as exist, or the clip would start too quiet.
        // With `ahead` 2 and needs 1, 1, 1, 0.5, the least are 1, 0.5, 0.5, 0.5 and the ramp is 1,
        // 0.75, 0.5, 0.5: fully down before the peak arrives.
        const double ramp = sum / double(std::min(i + 1, ahead));
        // Follows the ramp down at once but climbs back with a time constant of 60 ms. Taking the
        // smaller of the two keeps the gain at or below the ramp, and so the peak under the
        // ceiling.
        gain = std::min(ramp, gain + (1.0 - gain) * release);
        deepest = std::min(deepest, gain);
        clip.samples[i] = static_cast<float>(clip.samples[i] * gain);
    }
    // A deepest gain of 0.5 reports about 6 dB; a clip that never passed the ceiling reports 0.
    return -20.0 * std::log10(deepest);
}

}  // namespace synth
