#include <filesystem>
#include <system_error>

#include "Platform/Sdl/FontFiles.h"

// The browser has no fontconfig and no system fonts we may read: the page bundles its own fonts,
// cut down to the letters of our texts, at these paths.
namespace sdl {

namespace {

constexpr const char* kFolder = "/fonts/";

// [script][bold]; the same face for both weights where the family has only one.
constexpr const char* kFiles[kScriptCount][2] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"Loma.ttf", "Loma-Bold.ttf"},
    {"NanumGothic.ttf", "NanumGothicBold.ttf"},
};

}  // namespace

FoundFonts FindFontFiles() {
    FoundFonts found;
    FontFiles& files = found.files;
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        for (int bold = 0; bold < 2; ++bold) {
            const std::string file = std::string(kFolder) + kFiles[s][bold];
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                files[s][bold] = file;
            }
        }
        if (files[s][0].empty() && files[s][1].empty()) {
            found.problems.push_back(std::string("Fonts: the page brought no font for ") +
                                     ScriptCode(static_cast<Script>(s)) + "; using the Latin font");
        }
    }
    return found;
}

}  // namespace sdl
