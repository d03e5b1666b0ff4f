#include "Engine/LineFile.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "Engine/DurableFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An editor may start the file with a UTF-8 byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The names the log lists of a damaged file; the rest are counted.
constexpr std::size_t kNamesListed = 20;

// A file edited by hand on another system may end its lines in "\r\n". Our own files never hold a
// raw '\r', so dropping the ones before line feeds loses nothing.
void DropCarriageReturnsBeforeLineFeeds(std::string& content) {
    std::size_t out = 0;
    for (std::size_t in = 0; in < content.size(); ++in) {
        if (content[in] == '\r' && in + 1 < content.size() && content[in + 1] == '\n') {
            continue;
        }
        content[out++] = content[in];
    }
    content.resize(out);
}

// Why the file is damaged as a whole (its lines may still read), or nullptr.
const char* Damage(std::string_view content, std::size_t maxBytes) {
    if (content.size() > maxBytes) {
        return "file is over 1 MiB";
    }
    if (!IsValidUtf8(content)) {
        return "file is not valid UTF-8";
    }
    if (!content.empty() && content.back() != '\n') {
        return "file ends in the middle of a line";
    }
    return nullptr;
}

// A key may be as long as the file; the log shows its start.
constexpr std::size_t kNameBytesListed = 60;

void AppendList(std::string& out, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i) {
        out += i == 0 ? " " : ", ";
        std::string_view name = names[i];
        if (name.size() > kNameBytesListed) {
            std::size_t cut = kNameBytesListed;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            out.append(name.substr(0, cut));
            out += "...";
        } else {
            out.append(name);
        }
    }
    if (names.size() > kNamesListed) {
        out += " and " + std::to_string(names.size() - kNamesListed) + " more";
    }
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

LineFileRead ReadLineFile(const Log& log, const fs::path& folder, const LineFileRules& rules,
                          const TakeLine& take) {
    const std::string name(rules.name);
    const fs::path file = folder / name;
    std::error_code error;
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found) {
        return LineFileRead::Missing;
    }
    const auto keepAside = [&](const std::string& why, const std::string& cameBack) {
        const AsideResult aside = KeepFileAside(folder, name);
        if (!aside.kept) {
            log.Error("Could not read " + name + " (" + why + "); " + aside.text +
                      ", so it is left as it is and nothing is saved over it" + cameBack);
            return LineFileRead::LeftAlone;
        }
        log.Error("Could not read " + name + " (" + why + "); " + aside.text + cameBack);
        return LineFileRead::KeptAside;
    };
    std::string why;
    std::optional<std::string> content;
    // Only a regular file is opened: a pipe or a device would hold the start forever.
    if (!error && !fs::is_regular_file(fs::status(file, error))) {
        return keepAside("not a regular file", "; " + std::string(rules.startsWith));
    }
    content =
        error ? std::nullopt : ReadFileCapped(file, rules.maxBytes + kByteOrderMark.size(), why);
    if (!content) {
        // The bytes may be fine; only reading them failed. Replacing them would lose the
        // player's data for a fault of the moment.
        log.Error("Could not read " + name + " (" + (error ? error.message() : why) +
                  "); it is left as it is and nothing is saved over it; " +
                  std::string(rules.startsWith));
        return LineFileRead::LeftAlone;
    }
    if (content->starts_with(kByteOrderMark)) {
        content->erase(0, kByteOrderMark.size());
    }
    DropCarriageReturnsBeforeLineFeeds(*content);
    const std::string_view format = rules.formatLine;
    if (!content->starts_with(format) || content->size() == format.size() ||
        (*content)[format.size()] != '\n') {
        // Not a file of ours, or of another version: nothing in it is read.
        return keepAside(
            IsValidUtf8(*content) ? "format line is missing" : "file is not valid UTF-8",
            "; " + std::string(rules.startsWith));
    }
    const char* damage = Damage(*content, rules.maxBytes);
    if (content->size() > rules.maxBytes) {
        content->resize(rules.maxBytes);
    }

    std::vector<std::string> cameBack;
    std::vector<std::string> lost;
    const std::string_view text = *content;
    std::size_t start = format.size() + 1;
    for (int lineNumber = 2; start < text.size(); ++lineNumber) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = std::min(newline, text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::string where = name + " line " + std::to_string(lineNumber);
        const char* problem = nullptr;
        std::string what;
        if (newline == std::string_view::npos) {
            problem = "cut off";  // its value may be cut short too
        } else if (!IsValidUtf8(line)) {
            problem = "not valid UTF-8";
        } else {
            problem = take(line, what);
        }
        if (problem == nullptr) {
            cameBack.push_back(what);
        } else if (damage != nullptr) {
            lost.push_back("line " + std::to_string(lineNumber) +
                           (what.empty() ? "" : " (" + what + ")"));
        } else {
            log.Warning(where + " skipped: " + problem);
        }
    }
    if (damage == nullptr) {
        return LineFileRead::Read;
    }
    std::string summary;
    if (!cameBack.empty()) {
        summary = "; came back:";
        AppendList(summary, cameBack);
        summary += lost.empty() ? "; nothing was lost" : "; lost:";
        AppendList(summary, lost);
    } else {
        summary = "; nothing came back";
        if (!lost.empty()) {
            summary += " (lost:";
            AppendList(summary, lost);
            summary += ")";
        }
        summary += "; " + std::string(rules.startsWith);
    }
    return keepAside(damage, summary);
}

}  // namespace engine
