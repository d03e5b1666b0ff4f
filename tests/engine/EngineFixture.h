/*
 * Gives the engine tests a world that runs without a device: its services live in memory, and
 * calls that would leave the program are only recorded. A test derives from the fixture, builds
 * its tree under the world's root and steps frames by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"

namespace enginetest {

class FakeApplication : public engine::Application {
  public:
    engine::SystemLanguage systemLanguage() const override {
        return engine::SystemLanguage::English;
    }
    engine::RuntimePlatform platform() const override { return engine::RuntimePlatform::Other; }
    void OpenURL(std::string_view url) override { urls.emplace_back(url); }
    void Quit() override { ++quits; }

    std::vector<std::string> urls;
    int quits = 0;
};

// The services a world needs, in memory, with the log captured as "LEVEL text" lines.
struct Services {
    Services() {
        // The sink holds this object's address, so the services must stay where they were built.
        log.SetSink([this](engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(engine::LogLevelName(level)) + " " + std::string(text));
        });
    }
    engine::WorldServices Get() { return {log, store, resources, application, textLayout}; }

    engine::Log log;
    std::vector<std::string> logLines;
    // Needs the log, so it has to be declared after it.
    engine::KeyValueStore store{log, {}};
    engine::Resources resources{log, ARMWRESTLE_TEST_DIR};
    FakeApplication application;
    engine::EstimatedTextLayout textLayout;
};

class WorldTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }

    Services services;
    // Built from the services, which must therefore be declared first and outlive it.
    engine::World world{services.Get(), 7};
};

}  // namespace enginetest
