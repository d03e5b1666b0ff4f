#pragma once

#include <string_view>

#include "Engine/Application.h"

namespace window_test {

// An application with nothing behind it: English, no platform, pages and quitting ignored.
class NoDeviceApplication : public engine::Application {
  public:
    engine::SystemLanguage systemLanguage() const override {
        return engine::SystemLanguage::English;
    }
    engine::RuntimePlatform platform() const override { return engine::RuntimePlatform::Other; }
    void OpenURL(std::string_view) override {}
    void Quit() override {}
};

}  // namespace window_test
