#pragma once

#include <string_view>

#include "Driver/OutputLine.h"
#include "Engine/Application.h"

namespace driver {

// The device as both programs give it to the game: the language and platform they were told, and
// web pages and quitting reported in the transcript ("URL ...", "QUIT" once). What a page does
// beyond the report is the backend's: the headless run has nowhere to show it, the window opens it.
class TranscriptApplication : public engine::Application {
  public:
    TranscriptApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                          LineSink transcript);

    engine::SystemLanguage systemLanguage() const override { return language_; }
    engine::RuntimePlatform platform() const override { return platform_; }
    void OpenURL(std::string_view url) final;
    void Quit() final;

    // A quit ends the program's loop (or the script run) after the frame it happens in.
    bool quitRequested() const { return quitRequested_; }

  protected:
    virtual void ShowPage(std::string_view url) = 0;

  private:
    engine::SystemLanguage language_;
    engine::RuntimePlatform platform_;
    LineSink transcript_;
    bool quitRequested_ = false;
};

}  // namespace driver
