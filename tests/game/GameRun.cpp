/*
 * Drives one whole game in-process for a test, from start to result screen. Opening builds a
 * headless application and then a session on top of it, both reporting through one sink that
 * gathers the transcript. Tests then act by script commands run on that session, or by writing to
 * the game's core directly, and read back the gathered lines. The data folder and the uncollected
 * lines belong to the run itself, so they outlive a restart.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "Driver/ScriptRunner.h"
#include "Engine/Log.h"
#include "Scene/GameHooks.h"

namespace gametest {

GameRun::GameRun(GameRunOptions options) : options_(options) {
    Open();
}

void GameRun::Restart() {
    // The session holds a reference to the application, so it has to go first.
    session_.reset();
    application_.reset();
    Open();
}

void GameRun::Open() {
    // Checks the flag for every line, so KeepLines takes effect in a game already open.
    driver::LineSink sink = [this](std::string_view line) {
        if (keepsLines_) {
            lines_.emplace_back(line);
        }
    };
    driver::SessionOptions sessionOptions;
    sessionOptions.seed = options_.seed;
    sessionOptions.dataFolder = folder_.path();
    sessionOptions.input = options_.input;
    sessionOptions.developerMode = options_.developerMode;
    sessionOptions.frameSeconds = options_.frameSeconds;
    sessionOptions.language = options_.language;
    sessionOptions.platform = options_.platform;
    sessionOptions.screenWidth = options_.screenWidth;
    sessionOptions.screenHeight = options_.screenHeight;
    sessionOptions.gamesServiceSignsIn = options_.gamesServiceSignsIn;
    sessionOptions.gamesServiceUrl = options_.gamesServiceUrl;
    application_ = std::make_unique<headless::HeadlessApplication>(sessionOptions.language,
                                                                   sessionOptions.platform, sink);
    session_ =
        std::make_unique<driver::Session>(sessionOptions, scene::MakeGameHooks(),
                                          driver::SessionServices{*application_, layout_, sink});
}

// Members die in reverse order of declaration: session, application, then the layout and folder
// they use.
GameRun::~GameRun() = default;

void GameRun::Run(std::string_view script) {
    std::string error;
    driver::ScriptRunner runner(*session_, [&error](std::string_view line) { error = line; });
    std::istringstream in{std::string(script)};
    // A failed expectation lets the test carry on after a bad command.
    EXPECT_EQ(runner.Run(in), driver::ScriptRunner::kCompleted) << error;
}

engine::GameObject& GameRun::object(std::string_view field) const {
    for (const auto& [name, object] : session_->index().objects) {
        if (name == field) {
            return *object;
        }
    }
    ADD_FAILURE() << "no scene object for the field " << field;
    // There is no object to return a reference to, so the test can't go on.
    throw std::runtime_error("missing scene object");
}

std::int32_t GameRun::SavedOnDisk(std::string_view key, std::int32_t missing) const {
    engine::Log quiet;
    // A second store on the same folder, so values the running game holds only in memory don't
    // show.
    engine::KeyValueStore disk(quiet, folder_.path());
    return disk.HasKey(key) ? disk.GetInt(key) : missing;
}

std::vector<std::string> GameRun::TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

std::vector<std::string> GameRun::TakeStates() {
    std::vector<std::string> states;
    // Takes the whole transcript: lines of other kinds are dropped too. "STATE Playing" gives
    // "Playing".
    for (const std::string& line : TakeLines()) {
        if (line.rfind("STATE ", 0) == 0) {
            states.push_back(line.substr(6));
        }
    }
    return states;
}

void GameRun::ToLobby() {
    Run("until InLobby 10");
    // A newcomer is greeted by a letter over the lobby: read, then put away as a player would.
    if (core().letterDlg->activeSelf()) {
        Run("seconds 0.5\npress letterBtnOK");
    }
}

void GameRun::ToPlaying() {
    ToLobby();
    Run("call ButtonStartGame\nuntil Playing 10");
}

void GameRun::EndRound(game::ResultState result) {
    switch (result) {
        case game::ResultState::Win:
            core().winningRate = 2;
            break;
        case game::ResultState::Lose:
            core().winningRate = -1;
            break;
        case game::ResultState::TimeOut:
            core().winningRate = 0.5f;
            // The clock is moved to its limit; the frames run below bring the result.
            core().gameTime = core().maxGameTime;
            break;
    }
    // The result screen offers its buttons after a beat.
    Run("until Result 1\nseconds 0.8");
}

}  // namespace gametest
