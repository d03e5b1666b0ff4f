/*
 * Maps the platform name SDL reports to the engine's enum, and hands web pages to SDL's opener,
 * logging a warning when that fails.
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

// The log is kept by reference, so it must outlive the application.
SdlApplication::SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                               const engine::Log& log, driver::LineSink transcript)
    : TranscriptApplication(language, platform, std::move(transcript)), log_(log) {}

void SdlApplication::ShowPage(std::string_view url) {
    // SDL_OpenURL needs a terminating zero, which a string_view does not promise.
    const std::string address(url);
    if (opensPages_ && SDL_OpenURL(address.c_str()) != 0) {
        log_.Warning("Cannot open the page " + address + ": " + SDL_GetError());
    }
}

}  // namespace sdl
