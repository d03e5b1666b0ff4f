#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A SOUND line of the driver's transcript: "SOUND <id> pitch=<p> volume=<v> muted=<0|1>".
struct HeardSound {
    std::string id;
    float pitch = 0;
    float volume = 0;
    bool muted = false;
    std::string text;  // the line after "SOUND "
};

// The sound of a SOUND line; nothing for any other line.
inline std::optional<HeardSound> ReadSound(std::string_view line) {
    constexpr std::string_view kPrefix = "SOUND ";
    if (!line.starts_with(kPrefix)) {
        return std::nullopt;
    }
    HeardSound sound;
    sound.text = std::string(line.substr(kPrefix.size()));
    std::string_view rest = sound.text;
    sound.id = std::string(rest.substr(0, rest.find(' ')));
    // The fields after the identifier, "name=value" each.
    for (std::size_t at = rest.find(' '); at != std::string_view::npos;) {
        const std::size_t end = rest.find(' ', at + 1);
        const std::string_view field = rest.substr(at + 1, end - at - 1);
        const std::size_t equals = field.find('=');
        const std::string value(field.substr(equals == std::string_view::npos ? 0 : equals + 1));
        const std::string_view name = field.substr(0, equals);
        if (name == "pitch") {
            sound.pitch = std::strtof(value.c_str(), nullptr);
        } else if (name == "volume") {
            sound.volume = std::strtof(value.c_str(), nullptr);
        } else if (name == "muted") {
            sound.muted = value == "1";
        }
        at = end;
    }
    return sound;
}

// The SOUND lines among transcript lines, in order.
inline std::vector<HeardSound> SoundsIn(const std::vector<std::string>& lines) {
    std::vector<HeardSound> sounds;
    for (const std::string& line : lines) {
        if (std::optional<HeardSound> sound = ReadSound(line)) {
            sounds.push_back(std::move(*sound));
        }
    }
    return sounds;
}

// The same, each as the text after "SOUND ".
inline std::vector<std::string> SoundTextsIn(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    for (HeardSound& sound : SoundsIn(lines)) {
        texts.push_back(std::move(sound.text));
    }
    return texts;
}

// The same, each as its identifier alone.
inline std::vector<std::string> SoundIdsIn(const std::vector<std::string>& lines) {
    std::vector<std::string> ids;
    for (HeardSound& sound : SoundsIn(lines)) {
        ids.push_back(std::move(sound.id));
    }
    return ids;
}

}  // namespace testsupport
