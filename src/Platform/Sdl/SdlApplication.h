#pragma once

#include "Driver/TranscriptApplication.h"
#include "Engine/Log.h"

namespace sdl {

// The platform SDL runs on.
engine::RuntimePlatform CurrentPlatform();

// The desktop (or phone) the window runs on: the language and platform it was given (the
// device's own when playing), and web pages through SDL's opener.
class SdlApplication : public driver::TranscriptApplication {
  public:
    SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                   const engine::Log& log, driver::LineSink transcript);

    // In scripted runs pages are only reported, never opened.
    void SetOpensPages(bool opens) { opensPages_ = opens; }

  protected:
    void ShowPage(std::string_view url) override;

  private:
    const engine::Log& log_;
    bool opensPages_ = true;
};

}  // namespace sdl
