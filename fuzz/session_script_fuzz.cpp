// Runs arbitrary bytes as a driver script on the real game, as armwrestle-run does: the session
// with its scene, the script runner and the headless device. The input's length picks the
// language, the device's input and the platform, so every language's texts and both inputs are
// reached while the script stays whole (a real script's seed runs as it is).
// Each input runs twice on a fresh session and must print the same transcript both times (a
// script's run depends on nothing but the script and its options), and never crash. The store
// is kept in memory, and the frames of an input are capped, so every input runs in bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"

namespace {

// About twelve seconds of play at 60 frames a second.
constexpr std::int64_t kFramesPerInput = 720;

constexpr engine::SystemLanguage kLanguages[] = {
    engine::SystemLanguage::English,    engine::SystemLanguage::Korean,
    engine::SystemLanguage::Thai,       engine::SystemLanguage::Russian,
    engine::SystemLanguage::Portuguese, engine::SystemLanguage::Turkish,
    engine::SystemLanguage::Indonesian, engine::SystemLanguage::Vietnamese,
};

constexpr engine::RuntimePlatform kPlatforms[] = {engine::RuntimePlatform::Android,
                                                  engine::RuntimePlatform::IPhonePlayer,
                                                  engine::RuntimePlatform::Other};

// The transcript, then the errors, of one run of `script`.
std::string RunOnce(std::size_t choice, std::string_view script) {
    driver::SessionOptions options;
    options.language = kLanguages[choice % 8];
    options.input = (choice / 8) % 2 == 0 ? driver::InputKind::Touch : driver::InputKind::Mouse;
    options.platform = kPlatforms[(choice / 16) % 3];

    std::string transcript;
    std::string errors;
    const driver::LineSink output = [&transcript](std::string_view line) {
        transcript.append(line).push_back('\n');
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(options, scene::MakeGameHooks(), {application, textLayout, output});
    driver::ScriptRunner runner(
        session, [&errors](std::string_view line) { errors.append(line).push_back('\n'); },
        {.afterFrame = {},
         .stopRequested = [&application] { return application.quitRequested(); },
         .frameCap = kFramesPerInput});
    std::istringstream in{std::string(script)};
    const int status = runner.Run(in);
    return transcript + "--- " + std::to_string(status) + '\n' + errors;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (RunOnce(size, script) != RunOnce(size, script)) {
        std::abort();
    }
    return 0;
}
