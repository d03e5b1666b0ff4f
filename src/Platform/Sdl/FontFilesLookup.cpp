/*
 * Runs the font search on a thread where there are threads, else in the constructor. That thread
 * writes found_, so Take and the destructor join it before found_ is read or destroyed.
 */
#include "Platform/Sdl/FontFiles.h"
#include "Platform/Sdl/Threads.h"

namespace sdl {

FontFilesLookup::FontFilesLookup() {
    if constexpr (kHasThreads) {
        thread_ = std::thread([this] { found_ = FindFontFiles(); });
    } else {
        found_ = FindFontFiles();
    }
}

FontFilesLookup::~FontFilesLookup() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

FontFiles FontFilesLookup::Take(const engine::Log& log) {
    if (thread_.joinable()) {
        thread_.join();
    }
    for (const std::string& problem : found_.problems) {
        log.Error(problem);
    }
    found_.problems.clear();
    return std::move(found_.files);
}

}  // namespace sdl
