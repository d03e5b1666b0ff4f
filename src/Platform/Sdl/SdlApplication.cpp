/*
 * Ties the application to its host through SDL: platform and page opener are worked out from SDL's
 * own queries, and a failed opening ends as a log warning, not an error to the caller.
 */
#include "Platform/Sdl/SdlApplication.h"

#include <SDL.h>

#include <string>
#include <utility>

namespace sdl {

engine::RuntimePlatform CurrentPlatform() {
    const std::string name = SDL_GetPlatform();
    if (name == "Android") {
        return engine::RuntimePlatform::Android;
    }
    if (name == "iOS") {
        return engine::RuntimePlatform::IPhonePlayer;
    }
    return engine::RuntimePlatform::Other;
}

PageOpener SystemPageOpener() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null until its video is initialized, so asking before then yields no opener.
    const std::string name = driver != nullptr ? driver : "";
    if (name.empty() || name == "dummy" || name == "offscreen") {
        return {};
    }
    return [](const std::string& url) {
        // Copied at once, since SDL's error text sits in a buffer later errors overwrite.
        return SDL_OpenURL(url.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
    };
}

// Only a reference to `log` is kept, so it must outlive this object.
SdlApplication::SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                               const engine::Log& log, driver::LineSink transcript)
    : TranscriptApplication(language, platform, std::move(transcript)), log_(log) {}

void SdlApplication::ShowPage(std::string_view url) {
    // Calling an empty std::function would throw.
    if (!opener_) {
        return;
    }
    const std::string address(url);
    if (const std::string error = opener_(address); !error.empty()) {
        log_.Warning("Cannot open the page " + address + ": " + error);
    }
}

}  // namespace sdl
