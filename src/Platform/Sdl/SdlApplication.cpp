#include "Platform/Sdl/SdlApplication.h"

#include <SDL.h>

#include <string>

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

SdlApplication::SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                               const engine::Log& log, headless::LineSink transcript)
    : language_(language), platform_(platform), log_(log), transcript_(std::move(transcript)) {}

void SdlApplication::OpenURL(std::string_view url) {
    const std::string address(url);
    transcript_("URL " + headless::OneLine(address));
    if (opensPages_ && SDL_OpenURL(address.c_str()) != 0) {
        log_.Warning("Cannot open the page " + address + ": " + SDL_GetError());
    }
}

void SdlApplication::Quit() {
    if (!quitRequested_) {
        transcript_("QUIT");
    }
    quitRequested_ = true;
}

}  // namespace sdl
