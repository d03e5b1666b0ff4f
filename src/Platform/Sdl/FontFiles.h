#pragma once

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Log.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

// The font file of every script, [script][bold]; "" where there is none.
using FontFiles = std::array<std::array<std::string, 2>, kScriptCount>;

struct FoundFonts {
    FontFiles files;
    std::vector<std::string> problems;  // for the log: the scripts left without a font
};

// Where the fonts are: the desktop asks the system (fontconfig), the browser build bundles its
// own. Each build links one of the two. It logs nothing itself, so it may run on any thread.
FoundFonts FindFontFiles();

// FindFontFiles on a thread of its own from the moment it is made: asking the system takes
// milliseconds a start can spend opening its window meanwhile. (Without threads, as in the
// browser, the files are found at once.)
class FontFilesLookup {
  public:
    FontFilesLookup();
    ~FontFilesLookup();
    FontFilesLookup(const FontFilesLookup&) = delete;
    FontFilesLookup& operator=(const FontFilesLookup&) = delete;

    // Waits for the files, and logs what is missing. Once only.
    FontFiles Take(const engine::Log& log);

  private:
    FoundFonts found_;
    std::thread thread_;
};

}  // namespace sdl
