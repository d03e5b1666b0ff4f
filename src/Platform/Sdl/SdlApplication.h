#pragma once

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Platform/Headless/OutputLine.h"

namespace sdl {

// The platform SDL runs on.
engine::RuntimePlatform CurrentPlatform();

// The desktop (or phone) the window runs on: the language and platform it was given (the
// device's own when playing), web pages through SDL's opener, and quitting, which the
// front end's loop sees and ends with a clean close.
class SdlApplication : public engine::Application {
  public:
    SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                   const engine::Log& log, headless::LineSink transcript);

    engine::SystemLanguage systemLanguage() const override { return language_; }
    engine::RuntimePlatform platform() const override { return platform_; }
    void OpenURL(std::string_view url) override;
    void Quit() override;

    bool quitRequested() const { return quitRequested_; }
    // In scripted runs pages are only reported, never opened.
    void SetOpensPages(bool opens) { opensPages_ = opens; }

  private:
    engine::SystemLanguage language_;
    engine::RuntimePlatform platform_;
    const engine::Log& log_;
    headless::LineSink transcript_;
    bool quitRequested_ = false;
    bool opensPages_ = true;
};

}  // namespace sdl
