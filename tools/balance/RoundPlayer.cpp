#include "balance/RoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Driver/ScriptParser.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/Trash.h"
#include "Scripts/Logic/TrashArea.h"
#include "balance/Hazards.h"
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
          runner_(session_, [this](std::string_view line) { error_ = line; }) {
        for (const auto& [kind, where] : session_.index().tapTargets) {
            if (kind == "bullseye") {
                bullsEye_ = where;
            }
        }
    }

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
    const engine::World& world() const { return session_.world(); }

    // Where the driver's `tap-bullseye` taps; none while it is off.
    std::optional<engine::Vector2> BullsEye() const {
        if (!bullsEye_) {
            return std::nullopt;
        }
        const auto point = bullsEye_();
        if (!point) {
            return std::nullopt;
        }
        return engine::Vector2{point->x, point->y};
    }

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
    scene::SceneIndex::TapTarget bullsEye_;
};

bool Playing() {
    return GameCore::instance->GetState() == GameState::Playing;
}

// The player's eyes: a reaction time for each thing seen, and whether a fist is seen at all.
class Eyes {
  public:
    Eyes(const Player& player, std::uint64_t seed) : player_(player), random_(seed) {}

    // Frames from seeing to tapping: the mean reaction, 20 % longer or shorter on average and by
    // 60 % at most, as a thumb's rhythm varies.
    std::int64_t ReactionFrames(float frameSeconds) {
        const double seconds = player_.reaction * (1 + TapBot::kJitter * BellSpread(random_));
        return std::max<std::int64_t>(1, std::llround(seconds / frameSeconds));
    }
    bool Misses() { return random_.Value() < player_.missShare; }

  private:
    const Player& player_;
    engine::Random random_;
};

// What the player keeps in mind of one fist: its flight under way, and when it is tapped.
struct FistWatch {
    bool flying = false;
    bool aimed = false;  // seen and not tapped yet
    std::int64_t due = 0;
};

// One round, a frame at a time: every frame the player looks at the fists, the bull's-eye and the
// trash, and taps when its thumb's rhythm or a reaction says so. A tap is never made once the duel
// has ended.
class RoundPlay {
  public:
    RoundPlay(HeadlessGame& game, const Player& player, TapBot& thumb, Eyes& eyes)
        : game_(game), player_(player), thumb_(thumb), eyes_(eyes) {
        const auto& options = game.options();
        frameSeconds_ = options.frameSeconds;
        home_ = {static_cast<float>(options.screenWidth) / 2,
                 static_cast<float>(options.screenHeight) / 2};
        wait_.kind = driver::ScriptCommand::Kind::Frames;
        wait_.count = 1;
        tap_.kind = driver::ScriptCommand::Kind::Tap;
    }

    RoundOutcome Play() {
        std::int64_t rhythm = thumb_.NextTapFrame(frameSeconds_);
        Look();
        while (Playing()) {
            if (player_.playsHazards) {
                if (TapSeenHazard()) {
                    thumb_.TappedAt(frame_ - 2, frameSeconds_);
                    rhythm = thumb_.NextTapFrame(frameSeconds_);
                    continue;
                }
            }
            if (frame_ >= rhythm) {
                Tap(player_.playsHazards
                        ? ClearTablePoint(game_.world(), home_, TrashPaths(game_.world()))
                        : home_);
                rhythm = thumb_.NextTapFrame(frameSeconds_);
            } else {
                game_.Execute(wait_);
                ++frame_;
                Look();
            }
        }
        return outcome_;
    }

  private:
    // A fist whose reaction time is up (the earliest due first), else the bull's-eye, tapped
    // where no bottle or mug is on its way; one that is behind an item now is tapped once it has
    // passed.
    bool TapSeenHazard() {
        due_.clear();
        for (std::size_t i = 0; i < fists_.size() && i < watches_.size(); ++i) {
            const FistWatch& watch = watches_[i];
            if (watch.flying && watch.aimed && watch.due <= frame_) {
                due_.push_back(i);
            }
        }
        const bool bullsEyeDue = bullsEyeOn_ && bullsEyeDue_ <= frame_;
        if (due_.empty() && !bullsEyeDue) {
            return false;
        }
        std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
            return watches_[a].due < watches_[b].due;
        });
        const TrashPaths trash(game_.world());
        for (const std::size_t i : due_) {
            if (const auto point = FistTapPoint(game_.world(), *fists_[i], trash)) {
                watches_[i].aimed = false;
                Tap(*point);
                return true;
            }
        }
        if (bullsEyeDue) {
            const auto centre = game_.BullsEye();
            const auto point =
                centre ? BullsEyeTapPoint(game_.world(), *centre, trash) : std::nullopt;
            if (point) {
                // A tap that misses the mark (the head moved) is tried again a reaction later.
                bullsEyeDue_ = frame_ + eyes_.ReactionFrames(frameSeconds_);
                Tap(*point);
                return true;
            }
        }
        return false;
    }

    void Tap(engine::Vector2 point) {
        tap_.x = point.x;
        tap_.y = point.y;
        game_.Execute(tap_);
        frame_ += 2;
        Look();
    }

    // What changed since the last look: fists that flew in or ended their flight, the bull's-eye,
    // items that a tap hit.
    void Look() {
        LookAtFists();
        const GameCore& core = *GameCore::instance;
        const bool playing = core.GetState() == GameState::Playing;
        if (core.bullsEyeEnabled && !bullsEyeOn_) {
            ++outcome_.bullsEyes;
            bullsEyeDue_ = frame_ + eyes_.ReactionFrames(frameSeconds_);
        } else if (!core.bullsEyeEnabled && bullsEyeOn_ && playing) {
            ++outcome_.strikes;  // only a strike turns it off in the middle of the duel
        }
        bullsEyeOn_ = core.bullsEyeEnabled;
        LookAtTrash();
    }

    void LookAtFists() {
        fists_.clear();
        const game::FistArea* area = game::FistArea::instance;
        if (area == nullptr || area->area == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < area->area->childCount(); ++i) {
            const engine::GameObject& object = area->area->GetChild(i);
            if (const auto* fist = object.GetComponent<game::Fist>();
                fist != nullptr && !object.destroyed()) {
                fists_.push_back(fist);
            }
        }
        watches_.resize(fists_.size());
        for (std::size_t i = 0; i < fists_.size(); ++i) {
            const game::Fist& fist = *fists_[i];
            FistWatch& watch = watches_[i];
            const bool flying =
                fist.gameObject().activeInHierarchy() && fist.anim->IsInState("Play");
            if (flying && !watch.flying) {
                ++outcome_.fists;
                // Both drawn for every fist, so a player's misses do not shift its reactions.
                const std::int64_t reaction = eyes_.ReactionFrames(frameSeconds_);
                const bool missed = eyes_.Misses();
                watch.aimed = player_.playsHazards && !missed;
                watch.due = frame_ + reaction;
            } else if (!flying && watch.flying) {
                outcome_.cancels += fist.anim->IsInState("Cancel") ? 1 : 0;
                outcome_.landings += fist.anim->IsInState("Hit") ? 1 : 0;
            }
            watch.flying = flying;
        }
    }

    void LookAtTrash() {
        const game::TrashArea* area = game::TrashArea::instance;
        if (area == nullptr || area->area == nullptr) {
            return;
        }
        const std::size_t count = area->area->childCount();
        touchable_.resize(count, false);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::GameObject& item = area->area->GetChild(i);
            const auto* trash = item.GetComponent<game::Trash>();
            const bool now = trash != nullptr && !item.destroyed() && trash->isTouchable;
            // Only a tap takes an item out of play while the round runs; the result halts them.
            if (touchable_[i] && !now && trash != nullptr && !trash->isHalted) {
                ++outcome_.trashHits;
            }
            touchable_[i] = now;
        }
    }

    HeadlessGame& game_;
    const Player& player_;
    TapBot& thumb_;
    Eyes& eyes_;
    float frameSeconds_ = 0;
    engine::Vector2 home_;
    driver::ScriptCommand wait_;
    driver::ScriptCommand tap_;
    std::int64_t frame_ = 0;  // from the first frame of the duel
    std::vector<const game::Fist*> fists_;
    std::vector<FistWatch> watches_;
    std::vector<std::size_t> due_;
    std::vector<bool> touchable_;
    bool bullsEyeOn_ = false;
    std::int64_t bullsEyeDue_ = 0;
    RoundOutcome outcome_;
};

}  // namespace

std::uint64_t ThumbSeed(std::uint64_t gameSeed, std::size_t rateIndex) {
    return gameSeed * 1'000'003u + rateIndex;
}

std::vector<RoundOutcome> PlayRounds(const Opponent& opponent, const Player& player,
                                     std::span<const double> rates, std::uint64_t gameSeed) {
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
        Eyes eyes(player, ThumbSeed(gameSeed, i) ^ 0x9e37'79b9'7f4a'7c15u);
        RoundOutcome outcome = RoundPlay(game, player, thumb, eyes).Play();
        if (core.GetState() != GameState::Result) {
            throw std::runtime_error("balance: a round ended in " +
                                     game::GameStateName(core.GetState()));
        }
        if (i > 0 && core._enemy.Id != outcomes.front().enemy.Id) {
            throw std::runtime_error("balance: the opponent changed from " +
                                     std::to_string(outcomes.front().enemy.Id) + " to " +
                                     std::to_string(core._enemy.Id));
        }
        outcome.result = core.resultState;
        outcome.enemy = core._enemy;
        outcomes.push_back(outcome);
    }
    return outcomes;
}

}  // namespace balance
