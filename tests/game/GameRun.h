#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/UIOperator.h"

namespace gametest {

struct GameRunOptions {
    std::uint64_t seed = 7;
    driver::InputKind input = driver::InputKind::Touch;
    bool developerMode = false;
    float frameSeconds = 1.0f / 60.0f;
    engine::SystemLanguage language = engine::SystemLanguage::English;  // the device's
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool gamesServiceSignsIn = true;   // the local games service lets the player sign in
    std::string gamesServiceUrl = {};  // an online service (through the program's online client)
};

// The real game, headless, in this process: the scene built through the game's hooks, a saved
// store in a fresh folder, and driver script commands to play it. The transcript is collected.
class GameRun {
  public:
    explicit GameRun(GameRunOptions options = {});
    ~GameRun();

    // Ends the game without a word (as a kill would: nothing more is saved) and starts it again
    // on the same data folder.
    void Restart();

    // Runs driver commands; a failing command fails the test.
    void Run(std::string_view script);

    game::GameCore& core() const { return *game::GameCore::instance; }
    game::UIOperator& ui() const { return *game::UIOperator::instance; }
    game::PlayerInfo& player() const { return *game::PlayerInfo::instance; }
    engine::World& world() { return session_->world(); }
    engine::KeyValueStore& store() { return session_->store(); }
    driver::Session& session() { return *session_; }
    engine::GameObject& object(std::string_view field) const;  // by field name, from the index

    // What a restart would read: the store file as it is on disk now.
    std::int32_t SavedOnDisk(std::string_view key, std::int32_t missing = -1) const;

    // Transcript lines since the last call; the names of the STATE lines among them.
    std::vector<std::string> TakeLines();
    // Lets transcript lines go unrecorded, so a test that counts the game's allocations does not
    // count the harness's copies of the lines (a round's voices print SOUND lines).
    void KeepLines(bool keep) { keepsLines_ = keep; }
    std::vector<std::string> TakeStates();

    // Common roads: the lobby after the intro (a newcomer's greeting letter read and closed);
    // a round of the lobby's mode under way; the round
    // ended by the arms (Win, Lose) or the clock (TimeOut), with the result screen's
    // buttons up.
    void ToLobby();
    void ToPlaying();
    void EndRound(game::ResultState result);

  private:
    void Open();

    GameRunOptions options_;
    driver::TemporaryFolder folder_;
    std::vector<std::string> lines_;
    bool keepsLines_ = true;
    engine::EstimatedTextLayout layout_;
    std::unique_ptr<headless::HeadlessApplication> application_;
    std::unique_ptr<driver::Session> session_;
};

}  // namespace gametest
