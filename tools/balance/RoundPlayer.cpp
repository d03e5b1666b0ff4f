#include "balance/RoundPlayer.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Driver/ScriptParser.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "balance/TapBot.h"

namespace balance {

namespace {

using game::GameCore;
using game::GameState;

// A game in memory (no data folder), its transcript thrown away, driven by driver commands.
class HeadlessGame {
  public:
    explicit HeadlessGame(std::uint64_t seed)
        : session_(Options(seed), scene::MakeGameHooks(), {application_, layout_, Discard()}),
          runner_(session_, [this](std::string_view line) { error_ = line; }) {}

    // Runs driver script lines; the first failure throws.
    void Run(const std::string& script) {
        std::istringstream in(script);
        if (runner_.Run(in) != driver::ScriptRunner::kCompleted) {
            throw std::runtime_error("balance: the game did not follow the script: " + error_);
        }
    }

    // One command, fast: no parsing in the middle of a duel.
    void Execute(const driver::ScriptCommand& command) {
        if (std::string error = runner_.Execute(command); !error.empty()) {
            throw std::runtime_error("balance: " + error);
        }
    }

    const driver::SessionOptions& options() const { return session_.options(); }

  private:
    static driver::LineSink Discard() {
        return [](std::string_view) {};
    }
    static driver::SessionOptions Options(std::uint64_t seed) {
        driver::SessionOptions options;
        options.seed = seed;
        return options;
    }

    headless::HeadlessApplication application_{engine::SystemLanguage::English,
                                               engine::RuntimePlatform::Android, Discard()};
    engine::EstimatedTextLayout layout_;
    driver::Session session_;
    driver::ScriptRunner runner_;
    std::string error_;
};

bool Playing() {
    return GameCore::instance->GetState() == GameState::Playing;
}

// Taps at the bot's times until the round is over. Checked after every command: the frames
// before a tap run as one `frames` command, and a tap is never made once the duel has ended.
void PlayDuel(HeadlessGame& game, TapBot& thumb) {
    const auto& options = game.options();
    driver::ScriptCommand wait;
    wait.kind = driver::ScriptCommand::Kind::Frames;
    driver::ScriptCommand tap;
    tap.kind = driver::ScriptCommand::Kind::Tap;
    tap.x = static_cast<float>(options.screenWidth) / 2;
    tap.y = static_cast<float>(options.screenHeight) / 2;
    std::int64_t frame = 0;
    while (Playing()) {
        const std::int64_t next = thumb.NextTapFrame(options.frameSeconds);
        wait.count = next - frame;
        game.Execute(wait);
        if (!Playing()) {
            break;
        }
        game.Execute(tap);
        frame = next + 2;
    }
}

}  // namespace

std::uint64_t ThumbSeed(std::uint64_t gameSeed, std::size_t rateIndex) {
    return gameSeed * 1'000'003u + rateIndex;
}

std::vector<RoundOutcome> PlayRounds(const Opponent& opponent, std::span<const double> rates,
                                     std::uint64_t gameSeed) {
    HeadlessGame game(gameSeed);
    // The lobby opens on the highest mode reached; the round counter is where the wins before
    // this opponent would have left it (the lobby itself sets it to 1).
    const std::string mode = std::to_string(static_cast<int>(opponent.mode));
    game.Run("set UnlockedMode " + mode + "\nuntil InLobby 60\n");
    GameCore& core = *GameCore::instance;
    core.round = opponent.round;
    core.roundl = std::min(opponent.round, GameCore::roundLimit);
    game.Run("call ButtonStartGame\nuntil Playing 60\n");

    std::vector<RoundOutcome> outcomes;
    outcomes.reserve(rates.size());
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (i > 0) {
            // A won last round opens the next mode and moves the lobby there: back to this one,
            // as a player would pick it again.
            game.Run("set UnlockedMode " + mode + "\nset CurrentMode " + mode +
                     "\ncall ButtonRetryRound\nuntil Playing 60\n");
        }
        TapBot thumb(rates[i], ThumbSeed(gameSeed, i));
        PlayDuel(game, thumb);
        if (core.GetState() != GameState::Result) {
            throw std::runtime_error("balance: a round ended in " +
                                     game::GameStateName(core.GetState()));
        }
        if (i > 0 && core._enemy.Id != outcomes.front().enemy.Id) {
            throw std::runtime_error("balance: the opponent changed from " +
                                     std::to_string(outcomes.front().enemy.Id) + " to " +
                                     std::to_string(core._enemy.Id));
        }
        outcomes.push_back({core.resultState, core._enemy});
    }
    return outcomes;
}

}  // namespace balance
