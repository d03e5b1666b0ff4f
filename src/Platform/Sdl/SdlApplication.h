#pragma once

#include <functional>
#include <string>

#include "Driver/TranscriptApplication.h"
#include "Engine/Log.h"

namespace sdl {

// The platform SDL runs on.
engine::RuntimePlatform CurrentPlatform();

// Shows a web page to the player (the desktop's browser, a new tab of the page's); "" when it
// was handed on, else what went wrong.
using PageOpener = std::function<std::string(const std::string& url)>;

// SDL's opener; none where there is no one to show a page to: under SDL's dummy and offscreen
// video drivers (tests, machines without a screen), so no test ever starts a browser.
PageOpener SystemPageOpener();

// The desktop (or phone) the window runs on: the language and platform it was given (the
// device's own when playing), and web pages reported in the transcript and handed to its opener.
class SdlApplication : public driver::TranscriptApplication {
  public:
    SdlApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                   const engine::Log& log, driver::LineSink transcript);

    // Where pages go besides the transcript; none (scripted runs): only reported.
    void SetPageOpener(PageOpener opener) { opener_ = std::move(opener); }

  protected:
    void ShowPage(std::string_view url) override;

  private:
    const engine::Log& log_;
    PageOpener opener_;
};

}  // namespace sdl
