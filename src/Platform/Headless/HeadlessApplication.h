#pragma once

#include "Engine/Application.h"
#include "Platform/Headless/OutputLine.h"

namespace headless {

// The device of a headless run: the language and platform it was told, web pages and quitting
// reported in the transcript. A quit ends the script run after the frame it happens in.
class HeadlessApplication : public engine::Application {
  public:
    HeadlessApplication(engine::SystemLanguage language, engine::RuntimePlatform platform,
                        LineSink output);

    engine::SystemLanguage systemLanguage() const override { return language_; }
    engine::RuntimePlatform platform() const override { return platform_; }
    void OpenURL(std::string_view url) override;
    void Quit() override;

    bool quitRequested() const { return quitRequested_; }

  private:
    engine::SystemLanguage language_;
    engine::RuntimePlatform platform_;
    LineSink output_;
    bool quitRequested_ = false;
};

}  // namespace headless
