// Writes every sound clip and the music of the game as WAV files, then the table of their
// durations.
//   synth                       write assets/audio and src/Scene/AudioClips.h
//   synth [--header FILE] [DIR] write the clips and DIR/README.md (DIR defaults to assets/audio),
//                               and with --header the game's table of clip lengths to FILE
//   synth --check [DIR]         compare the durations in DIR/README.md with the files in DIR
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Clips.h"
#include "Wav.h"

namespace {

using synth::Clip;

// Every effect is as loud as every other to the ear (its loudest moment, K-weighted), so the
// game sets their balance with volumes alone; the music sits well under them. Peaks are held
// under a ceiling so nothing clips.
constexpr double kEffectLufs = -18.0;
constexpr double kEffectCeilingDbfs = -1.0;
constexpr double kMusicLufs = -24.0;
constexpr double kMusicCeilingDbfs = -6.0;
constexpr double kLongestFadeOut = 0.3;

struct ClipRecipe {
    const char* file;
    const char* description;
    Clip (*make)();
    bool music;
};

const ClipRecipe kClips[] = {
    {"button.wav", "wooden button click", synth::buttonClick, false},
    {"table_hit.wav", "arms slammed on the wooden table, the glasses on it rattling",
     synth::tableHit, false},
    {"heartbeat.wav", "one heartbeat, lub-dub", synth::heartbeat, false},
    {"bottle.wav", "glass bottle clinking on the table (bright, pitchable)", synth::bottleClink,
     false},
    {"mug.wav", "heavy mug of beer set down on the table (pitchable)", synth::mugClunk, false},
    {"start_fight.wav", "boxing bell, three strikes", synth::boxingBell, false},
    {"paperflip.wav", "a letter's paper flipped open", synth::paperFlip, false},
    {"crowd.wav", "tavern crowd cheering, clapping and whistling", synth::crowdCheer, false},
    {"congrats.wav", "little brass fanfare (ta-ta-ta-taaa)", synth::brassFanfare, false},
    {"ready.wav", "snare drum roll ending on an accent", synth::drumRoll, false},
    {"voice_fuddled.wav", "opponent's dazed groan", synth::dazedGroan, false},
    {"voice_weak.wav", "opponent's weak whine", synth::weakWhine, false},
    {"voice_strong.wav", "opponent's strong roar", synth::strongRoar, false},
    {"punch.wav", "punch landing: knuckle slap and body thud", synth::punchThump, false},
    {"punch_warning.wav", "whoosh of a fist starting its swing", synth::whoosh, false},
    {"punch_cancel.wav", "palm slapping a fist aside", synth::blockClack, false},
    {"gate.wav", "wooden gate creaking shut with a bang (the curtain closing)", synth::gateCreak,
     false},
    {"grunt.wav", "the player's grunt", synth::playerGrunt, false},
    {"power_up.wav", "rising power-up sweep", synth::powerUpSweep, false},
    {"show_score.wav", "score ding", synth::scoreDing, false},
    {"music_jig.wav", "two tavern jigs as a set (fiddle, then tin whistle), seamless loop",
     synth::tavernJig, true},
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string seconds3(double seconds) {
    return fixed(seconds, 3);
}

double toDbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -999.0;
}

std::string readmeText(const std::vector<std::string>& rows) {
    std::ostringstream out;
    out << "# Sound clips and music\n\n"
        << "Written by our synthesizer in `tools/synth/` (see its README); regenerate instead of "
           "editing.\n"
        << "All files are 16-bit PCM mono WAV: effects at 44100 Hz, the music at 22050 Hz. Every "
           "effect is\n"
        << "brought to the same loudness, " << fixed(kEffectLufs, 0)
        << " LUFS over its loudest 400 ms (K-weighted, silence after a clip\n"
        << "shorter than that), its peaks held under " << fixed(kEffectCeilingDbfs, 0)
        << " dBFS; the music to " << fixed(kMusicLufs, 0) << " LUFS under "
        << fixed(kMusicCeilingDbfs, 0) << " dBFS.\n"
        << "A click too short to reach that loudness under the ceiling stays a little quieter "
           "(its peak\n"
        << "is then the ceiling). The music loops seamlessly: its last sample flows into its "
           "first.\n"
        << "The figures are measured from the written files; peak and RMS are those of "
           "`sox FILE -n stats`\n"
        << "(Pk lev dB, RMS lev dB).\n\n"
        << "| File | Seconds | Peak (dBFS) | RMS (dB) | Loudness (LUFS) | What it is |\n"
        << "|---|---|---|---|---|---|\n";
    for (const auto& row : rows)
        out << row << '\n';
    return out.str();
}

// A clip as written: its name in the game (the file name without ".wav") and its length.
struct WrittenClip {
    std::string name;
    float seconds = 0;
};

// The shortest literal that reads back as exactly `value`, so the game's copy of a length is the
// length the file has, not a rounding of it.
std::optional<std::string> floatLiteral(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc{})
        return std::nullopt;
    std::string literal(text, written.ptr);
    float back = 0;
    const auto read = std::from_chars(literal.data(), literal.data() + literal.size(), back);
    if (read.ec != std::errc{} || back != value)
        return std::nullopt;
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    return literal + "f";
}

// Laid out as clang-format lays it out, so formatting the repository never touches it; the table
// is fenced off from it, which would pack several clips a line.
std::string headerText(const std::vector<WrittenClip>& clips) {
    std::ostringstream out;
    out << "#pragma once\n"
        << "// Generated by tools/synth (see tools/synth/README.md): do not edit, run the "
           "synth.\n\n"
        << "#include <array>\n"
        << "#include <string_view>\n\n"
        << "#include \"Engine/AssetName.h\"\n\n"
        << "namespace scene {\n\n"
        << "// Every clip of assets/audio by file name without \".wav\", with its length in "
           "seconds as\n"
        << "// written: sample count / rate.\n"
        << "struct ClipLength {\n"
        << "    std::string_view name;\n"
        << "    float seconds = 0;\n"
        << "};\n\n"
        << "// clang-format off\n"
        << "inline constexpr std::array<ClipLength, " << clips.size() << "> kClipLengths{{\n";
    for (const WrittenClip& clip : clips)
        out << "    {\"" << clip.name << "\", " << *floatLiteral(clip.seconds) << "},\n";
    out << "}};\n"
        << "// clang-format on\n\n"
        << "// 0 for a name the synth never wrote: the scene's contract test names it.\n"
        << "constexpr float ClipSeconds(std::string_view name) {\n"
        << "    for (const ClipLength& clip : kClipLengths) {\n"
        << "        if (clip.name == name) {\n"
        << "            return clip.seconds;\n"
        << "        }\n"
        << "    }\n"
        << "    return 0;\n"
        << "}\n\n"
        << "// What an AudioSource plays: the clip's name and its length.\n"
        << "inline engine::AudioClip Clip(std::string_view name) {\n"
        << "    return engine::AudioClip{engine::AssetName::Of(name), ClipSeconds(name)};\n"
        << "}\n\n"
        << "}  // namespace scene\n";
    return out.str();
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

int writeAll(const std::filesystem::path& dir, const std::optional<std::filesystem::path>& header) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> rows;
    std::vector<WrittenClip> written;
    int failures = 0;
    for (const ClipRecipe& recipe : kClips) {
        Clip clip = recipe.make();
        double cut = 0.0;  // what the peak limiter took off, for whoever tunes a clip
        if (recipe.music) {
            // No fades and no filter that starts from rest: the ends join up in the loop.
            synth::normalizeLoudness(clip, kMusicLufs);
            cut = synth::limitPeak(clip, kMusicCeilingDbfs);
        } else {
            synth::blockDc(clip);
            // A quick fade-in keeps the attack; the long fade-out lets ringing tails die away.
            synth::fadeEdges(clip, 0.001, std::min(kLongestFadeOut, 0.25 * clip.seconds()));
            synth::normalizeLoudness(clip, kEffectLufs);
            cut = synth::limitPeak(clip, kEffectCeilingDbfs);
        }
        const auto path = dir / recipe.file;
        const auto info = synth::writeWav(path, clip) ? synth::readWav(path) : std::nullopt;
        if (!info || info->frames != clip.frames() || info->rate != clip.rate ||
            info->channels != 1) {
            std::fprintf(stderr, "%s: written file does not read back as generated\n", recipe.file);
            ++failures;
            continue;
        }
        const std::string duration = seconds3(info->seconds());
        const std::string peak = fixed(toDbfs(info->peak), 1);
        const std::string rms = fixed(toDbfs(info->rms), 1);
        const std::string loudness = fixed(synth::loudestMomentLufs(info->samples, info->rate), 1);
        std::printf("%-18s %s s  peak %6s dBFS  rms %6s dB  %6s LUFS  limited %4.1f dB  %d Hz\n",
                    recipe.file, duration.c_str(), peak.c_str(), rms.c_str(), loudness.c_str(), cut,
                    info->rate);
        rows.push_back("| `" + std::string(recipe.file) + "` | " + duration + " | " + peak + " | " +
                       rms + " | " + loudness + " | " + recipe.description + " |");
        // Both counts are exact in a float (below 2^24 frames, over six minutes), so the one
        // division rounds the true length once.
        const std::string_view file = recipe.file;
        const float seconds = static_cast<float>(info->frames) / static_cast<float>(info->rate);
        if (info->frames >= (1u << 24) || !floatLiteral(seconds)) {
            std::fprintf(stderr, "%s: no exact float for its length\n", recipe.file);
            ++failures;
            continue;
        }
        written.push_back({std::string(file.substr(0, file.size() - 4)), seconds});
    }
    std::ofstream(dir / "README.md") << readmeText(rows);
    if (header) {
        // A table missing a clip would hand the game a zero length: write it whole or not at all.
        if (failures > 0) {
            std::fprintf(stderr, "%s: not written\n", header->string().c_str());
        } else if (!writeText(*header, headerText(written))) {
            std::fprintf(stderr, "%s: could not be written\n", header->string().c_str());
            ++failures;
        }
    }
    return failures;
}

// Durations listed in the table of README.md, by file name.
std::map<std::string, std::string> listedDurations(const std::filesystem::path& readme) {
    std::map<std::string, std::string> listed;
    std::ifstream in(readme);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| `"))
            continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell);
        if (cells.size() < 2)
            continue;
        const auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" `"));
            s.erase(s.find_last_not_of(" `") + 1);
            return s;
        };
        listed[trim(cells[0])] = trim(cells[1]);
    }
    return listed;
}

int checkAll(const std::filesystem::path& dir) {
    const auto listed = listedDurations(dir / "README.md");
    int failures = 0;
    for (const ClipRecipe& recipe : kClips) {
        const auto info = synth::readWav(dir / recipe.file);
        const auto entry = listed.find(recipe.file);
        const std::string measured = info ? seconds3(info->seconds()) : "missing";
        const std::string written = entry != listed.end() ? entry->second : "unlisted";
        const bool ok = info && measured == written;
        std::printf("%-18s file %s s, README %s s  %s\n", recipe.file, measured.c_str(),
                    written.c_str(), ok ? "ok" : "MISMATCH");
        failures += ok ? 0 : 1;
    }
    return failures;
}

int usage() {
    std::fprintf(stderr, "usage: synth [--header FILE] [DIR]\n       synth --check [DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    bool check = false;
    std::optional<std::filesystem::path> header;
    std::optional<std::filesystem::path> dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check" && i == 0) {
            check = true;
        } else if (args[i] == "--header" && i + 1 < args.size() && !header) {
            header = args[++i];
        } else if (!args[i].starts_with("--") && !dir) {
            dir = args[i];
        } else {
            return usage();
        }
    }
    if (check && header)
        return usage();
    // Run bare from the repository root, it refreshes both committed copies.
    if (args.empty())
        header = "src/Scene/AudioClips.h";
    const std::filesystem::path audio = dir.value_or("assets/audio");
    const int failures = check ? checkAll(audio) : writeAll(audio, header);
    if (failures > 0)
        std::fprintf(stderr, "%d clip(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
