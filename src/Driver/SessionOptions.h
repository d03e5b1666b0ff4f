#pragma once

#include <cstdint>
#include <filesystem>

#include "Engine/Application.h"

namespace driver {

enum class InputKind { Touch, Mouse };

// Everything a driver run is configured with. The defaults are those of `armwrestle-run`.
struct SessionOptions {
    std::uint64_t seed = 1;
    // Where the saved store lives; empty keeps it in memory only.
    std::filesystem::path dataFolder;
    int screenWidth = 1080;
    int screenHeight = 1920;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    // Touch makes a touch screen; mouse makes a pointer-only device (no touches at all).
    InputKind input = InputKind::Touch;
    // The developer switch, read by the game, and whether the local games service lets the
    // player sign in.
    bool developerMode = false;
    bool gamesServiceSignsIn = true;
    // An online games service's address (http:// or https://); empty: the local one.
    std::string gamesServiceUrl;
    float frameSeconds = 1.0f / 60.0f;
};

}  // namespace driver
