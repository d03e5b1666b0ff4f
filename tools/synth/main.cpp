// Writes every sound clip and the music of the game as WAV files, then the table of their
// durations.
//   synth [DIR]          write the clips and DIR/README.md (DIR defaults to assets/audio)
//   synth --check [DIR]  compare the durations in DIR/README.md with the files in DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Clips.h"
#include "Wav.h"

namespace {

using synth::Clip;

constexpr double kEffectPeakDbfs = -3.0;
constexpr double kMusicPeakDbfs = -12.0;
constexpr double kLongestFadeOut = 0.3;

struct ClipRecipe {
    const char* file;
    const char* description;
    Clip (*make)();
    bool music;
};

const ClipRecipe kClips[] = {
    {"button.wav", "wooden button click", synth::buttonClick, false},
    {"table_hit.wav", "heavy thud of a fist on the table", synth::tableHit, false},
    {"heartbeat.wav", "one heartbeat, lub-dub", synth::heartbeat, false},
    {"bottle.wav", "glass bottle clink (bright, pitchable)", synth::bottleClink, false},
    {"mug.wav", "wooden mug clunk (pitchable)", synth::mugClunk, false},
    {"start_fight.wav", "boxing bell, three strikes", synth::boxingBell, false},
    {"paperflip.wav", "a letter's paper flipped open", synth::paperFlip, false},
    {"crowd.wav", "crowd cheer swelling up and dying down", synth::crowdCheer, false},
    {"congrats.wav", "little brass fanfare (ta-ta-ta-taaa)", synth::brassFanfare, false},
    {"ready.wav", "snare drum roll ending on an accent", synth::drumRoll, false},
    {"voice_fuddled.wav", "opponent's dazed groan", synth::dazedGroan, false},
    {"voice_weak.wav", "opponent's weak whine", synth::weakWhine, false},
    {"voice_strong.wav", "opponent's strong roar", synth::strongRoar, false},
    {"punch.wav", "punch thump", synth::punchThump, false},
    {"punch_warning.wav", "whoosh of a fist starting its swing", synth::whoosh, false},
    {"punch_cancel.wav", "block clack of a cancelled fist", synth::blockClack, false},
    {"gate.wav", "creaking wooden gate", synth::gateCreak, false},
    {"grunt.wav", "the player's grunt", synth::playerGrunt, false},
    {"power_up.wav", "rising power-up sweep", synth::powerUpSweep, false},
    {"show_score.wav", "score ding", synth::scoreDing, false},
    {"music_jig.wav", "tavern jig, seamless loop (22050 Hz)", synth::tavernJig, true},
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string seconds3(double seconds) {
    return fixed(seconds, 3);
}

double toDbfs(double peak) {
    return peak > 0.0 ? 20.0 * std::log10(peak) : -999.0;
}

std::string readmeText(const std::vector<std::string>& rows) {
    std::ostringstream out;
    out << "# Sound clips and music\n\n"
        << "Written by our synthesizer in `tools/synth/` (see its README); regenerate instead of "
           "editing.\n"
        << "All files are 16-bit PCM mono WAV: effects at 44100 Hz peaking near -3 dBFS, the music "
           "at\n"
        << "22050 Hz peaking near -12 dBFS. The music loops seamlessly: its last sample flows into "
           "its first.\n"
        << "Durations are measured from the written files.\n\n"
        << "| File | Seconds | Peak (dBFS) | What it is |\n"
        << "|---|---|---|---|\n";
    for (const auto& row : rows)
        out << row << '\n';
    return out.str();
}

int writeAll(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> rows;
    int failures = 0;
    for (const ClipRecipe& recipe : kClips) {
        Clip clip = recipe.make();
        if (recipe.music) {
            synth::normalizePeak(clip, kMusicPeakDbfs);  // no fades: the ends join up in the loop
        } else {
            // A quick fade-in keeps the attack; the long fade-out lets ringing tails die away.
            synth::fadeEdges(clip, 0.001, std::min(kLongestFadeOut, 0.25 * clip.seconds()));
            synth::normalizePeak(clip, kEffectPeakDbfs);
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
        std::printf("%-18s %s s  %6s dBFS  %d Hz\n", recipe.file, duration.c_str(), peak.c_str(),
                    info->rate);
        rows.push_back("| `" + std::string(recipe.file) + "` | " + duration + " | " + peak + " | " +
                       recipe.description + " |");
    }
    std::ofstream(dir / "README.md") << readmeText(rows);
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check)
        args.erase(args.begin());
    const std::filesystem::path dir =
        args.empty() ? "assets/audio" : std::filesystem::path(args.front());
    const int failures = check ? checkAll(dir) : writeAll(dir);
    if (failures > 0)
        std::fprintf(stderr, "%d clip(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
