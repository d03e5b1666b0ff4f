/*
 * Loads a whole text file from beneath the root folder through four gates in order: the path's
 * form, the file's presence, the size cap and a complete read. A failure at any gate returns
 * nothing, and only absence can be kept out of the log.
 */
#include "Engine/Resources.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Resource paths are relative, forward-slashed and stay inside the asset folder.
bool IsSafePath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

}  // namespace

Resources::Resources(const Log& log, std::filesystem::path assetRoot)
    : log_(log), root_(std::move(assetRoot)) {}

std::optional<std::string> Resources::LoadText(std::string_view path, IfMissing ifMissing) const {
    const std::string name(path);
    if (!IsSafePath(path)) {
        log_.Error("Refused resource path '" + name + "'");
        return std::nullopt;
    }
    const std::filesystem::path file = root_ / (name + ".txt");
    std::error_code error;
    // With the error_code overload a failed lookup counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        if (ifMissing == IfMissing::LogError) {
            log_.Error("Missing resource '" + name + "'");
        }
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    char buffer[16384];
    // Reads one byte past the cap at most, so a huge file is refused without reading it all.
    while (stream && text.size() <= kMaxTextBytes) {
        stream.read(buffer, sizeof buffer);
        // The last block is usually short, so gcount decides how much of the buffer is real.
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    if (text.size() > kMaxTextBytes) {
        log_.Error("Resource '" + name + "' is over " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    // Leaving the loop under the cap without reaching the end means that opening or reading
    // failed.
    if (!stream.eof()) {
        log_.Error("Could not read resource '" + name + "'");
        return std::nullopt;
    }
    if (text.starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

}  // namespace engine
