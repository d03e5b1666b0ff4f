// 16-bit PCM mono WAV files: writing our clips and reading back what was written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "Dsp.h"

namespace synth {

struct WavInfo {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;
    double peak = 0.0;           // largest absolute sample, 1.0 = full scale
    double rms = 0.0;            // root mean square of the samples, the same scale
    std::vector<float> samples;  // of the first channel, 1.0 = full scale
    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

// Rounds to 16 bits with clamping. Returns false if the file could not be written.
bool writeWav(const std::filesystem::path& path, const Clip& clip);

// Parses the RIFF header and data chunk; nothing when the file is not a PCM WAV.
std::optional<WavInfo> readWav(const std::filesystem::path& path);

}  // namespace synth
