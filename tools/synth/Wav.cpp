/*
 * Writes a clip as a 44-byte header plus samples, and reads WAV files back with their measured
 * levels. Both directions work on the whole file in memory. Numbers are put together byte by byte,
 * so the machine's own byte order does not matter. The reader walks the chunks in file order and
 * returns at the first data chunk it can use.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace synth {

namespace {
// Lowest byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
void putLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check: the caller must know that at + bytes lies within the data.
std::uint32_t getLe(const std::vector<unsigned char>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return value;
}

bool tagAt(const std::vector<unsigned char>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::equal(tag, tag + 4, in.begin() + static_cast<long>(at));
}
}  // namespace

bool writeWav(const std::filesystem::path& path, const Clip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.frames() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, static_cast<std::uint32_t>(clip.rate), 4);
    putLe(out, static_cast<std::uint32_t>(clip.rate * 2), 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Full scale 1.0 becomes 32767, and louder samples are held at the limits instead of
        // wrapping round. The reader divides by 32768, so 1.0 comes back as about 0.99997.
        const long v = std::clamp(std::lround(s * 32767.0), -32768L, 32767L);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

std::optional<WavInfo> readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, fails the tag test and returns nothing.
    const std::vector<unsigned char> in{std::istreambuf_iterator<char>(file), {}};
    if (!tagAt(in, 0, "RIFF") || !tagAt(in, 8, "WAVE"))
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::uint32_t size = getLe(in, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file has rejects the file; the reads below rely
        // on this.
        if (body + size > in.size())
            return std::nullopt;
        if (tagAt(in, at, "fmt ") && size >= 16) {
            if (getLe(in, body, 2) != 1)
                return std::nullopt;
            info.channels = static_cast<int>(getLe(in, body + 2, 2));
            info.rate = static_cast<int>(getLe(in, body + 4, 4));
            info.bitsPerSample = static_cast<int>(getLe(in, body + 14, 2));
            haveFormat = true;
        } else if (tagAt(in, at, "data") && haveFormat && info.bitsPerSample == 16 &&
                   info.channels > 0) {
            // Reached only after a format chunk, since the channel count is needed here: 400 bytes
            // of stereo are 100 frames.
            info.frames = size / (2u * static_cast<std::uint32_t>(info.channels));
            double squares = 0.0;
            std::size_t count = 0;
            for (std::size_t i = 0; i + 1 < size; i += 2, ++count) {
                const auto v = static_cast<std::int16_t>(getLe(in, body + i, 2));
                const double x = static_cast<double>(v) / 32768.0;
                info.peak = std::max(info.peak, std::abs(x));
                squares += x * x;
                // Peak and RMS cover all channels, but only the first channel's samples are kept.
                if (count % static_cast<std::size_t>(info.channels) == 0)
                    info.samples.push_back(static_cast<float>(x));
            }
            info.rms = count > 0 ? std::sqrt(squares / static_cast<double>(count)) : 0.0;
            return info;
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a size of 5
        // moves on by 6.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace synth
