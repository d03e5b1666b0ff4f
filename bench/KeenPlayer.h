#pragma once

// A keen player's round, the one the benchmarks play: 8 to 9 taps a second, every fist tapped
// away while it flies, the bull's-eye struck whenever it shows, the flying bottles and mugs left
// alone. The round is played once through the driver on a headless game, its input recorded as
// the driver's own recording (finger events and frames); every benchmark then replays that
// recording, so the frames drawn, timed or counted are the same on every renderer and in every
// run, whatever the drawing costs.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Driver/ScriptRecorder.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Trash.h"
#include "Scripts/Logic/TrashArea.h"

namespace bench {

inline constexpr std::uint64_t kPlayedSeed = 7;
inline constexpr int kKeenTapFrames = 7;   // the rhythm: 7 and 8 frames in turn, 8 taps a second
inline constexpr int kKeenFistFrames = 2;  // the soonest a fist is tapped after the last tap
inline constexpr std::int64_t kPlayedFrameCap = 60 * 60 * 2;  // a round is 30 s; more is a fault

// Which round is played: a mode (3 Hard, 4 Endless) and its round (Endless 21 has every hazard:
// five fists and six bottles and mugs).
struct PlayedRound {
    const char* name;
    int mode;
    int round;
};
inline constexpr PlayedRound kHardRound{"Hard1", 3, 1};
inline constexpr PlayedRound kEndlessRound{"Endless21", 4, 21};
// The Endless round a window's script can reach (its rounds go on from the first): for measuring
// the window game itself.
inline constexpr PlayedRound kEndlessFirstRound{"Endless1", 4, 1};

inline driver::SessionOptions PlayedOptions(int width, int height) {
    driver::SessionOptions options;
    options.seed = kPlayedSeed;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// The steps from a fresh game's start to the first frame of a mode's first duel, as a player
// takes them: the mode unlocked, the greeting letter closed, start pressed.
inline std::string PlayedRoundUnlock(const PlayedRound& round) {
    return "set UnlockedMode " + std::to_string(round.mode) + "\nuntil InLobby 30\n";
}
inline constexpr const char* kPlayedRoundGreeting = "press letterBtnOK\n";
inline constexpr const char* kPlayedRoundStart = "call ButtonStartGame\nuntil Playing 30\n";

// Brings a fresh game (seeded kPlayedSeed) from its start to the first frame of the round's duel,
// as a player would: the greeting letter closed, the mode's panel shown, start pressed.
inline bool StartPlayedRound(driver::Session& session, const PlayedRound& round) {
    driver::ScriptRunner runner(session, [](std::string_view) {});
    auto run = [&runner](const std::string& commands) {
        std::istringstream script(commands);
        return runner.Run(script) == driver::ScriptRunner::kCompleted;
    };
    if (!run(PlayedRoundUnlock(round))) {
        return false;
    }
    run(kPlayedRoundGreeting);  // a fresh game greets the player; none left is no failure
    game::GameCore& core = *game::GameCore::instance;
    core.round = round.round;
    core.roundl = std::min(round.round, game::GameCore::roundLimit);
    return run(kPlayedRoundStart) && session.hooks().stateName() == "Playing";
}

// What the keen player did, counted from the transcript and the scores.
struct KeenTally {
    int taps = 0;
    int fistsThrown = 0;
    int fistsCancelled = 0;
    int fistsLanded = 0;
    int strikes = 0;
    int trashHit = 0;
    std::int64_t frames = 0;
};

namespace keen_detail {

inline int Count(std::string_view text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// Whether a tap at the screen point would land on a flying bottle or mug.
inline bool OnTrash(const engine::World& world, float x, float y) {
    const game::TrashArea* area = game::TrashArea::instance;
    if (area == nullptr || area->area == nullptr) {
        return false;
    }
    const engine::Vector3 tap = world.camera.ScreenToWorldPoint({x, y, 0});
    const float margin = game::Trash::radius * 1.3f;
    for (std::size_t i = 0; i < area->area->childCount(); ++i) {
        const engine::GameObject& item = area->area->GetChild(i);
        const auto* trash = item.GetComponent<game::Trash>();
        if (trash == nullptr || !trash->isTouchable || !item.activeInHierarchy()) {
            continue;
        }
        const engine::Vector3 at = item.WorldPosition();
        const float dx = at.x - tap.x;
        const float dy = at.y - tap.y;
        if (dx * dx + dy * dy < margin * margin) {
            return true;
        }
    }
    return false;
}

// A point of the flying fist nearest to landing where a press reaches its button and no bottle
// or mug is hit; none when there is no such fist.
inline std::optional<engine::Vector2> FistToTap(const engine::World& world) {
    const game::FistArea* fists = game::FistArea::instance;
    if (fists == nullptr || fists->area == nullptr) {
        return std::nullopt;
    }
    const game::Fist* nearest = nullptr;
    for (std::size_t i = 0; i < fists->area->childCount(); ++i) {
        const engine::GameObject& object = fists->area->GetChild(i);
        const auto* fist = object.GetComponent<game::Fist>();
        if (fist != nullptr && object.activeInHierarchy() && fist->btnCancel->pressable() &&
            fist->anim->IsInState("Play") &&
            (nearest == nullptr ||
             fist->anim->normalizedTime() > nearest->anim->normalizedTime())) {
            nearest = fist;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 centre = nearest->gameObject().WorldPosition();
    constexpr float kStep = 0.25f;  // world units: a fist's tap box is 1.7 across
    for (int ring = 0; ring <= 3; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                    continue;
                }
                const engine::Vector3 at =
                    world.camera.WorldToScreenPoint({centre.x + kStep * static_cast<float>(dx),
                                                     centre.y + kStep * static_cast<float>(dy), 0});
                const bool onScreen = at.x >= 0 && at.y >= 0 &&
                                      at.x < static_cast<float>(world.screen.width) &&
                                      at.y < static_cast<float>(world.screen.height);
                if (onScreen && world.TopmostButtonAt({at.x, at.y}) == nearest->btnCancel &&
                    !OnTrash(world, at.x, at.y)) {
                    return engine::Vector2{at.x, at.y};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace keen_detail

// The keen player's duel of `round` at width x height, as a driver recording: its finger events
// and frames from the duel's first frame to its last. `tally` says what the player did.
inline std::optional<std::string> RecordKeenRound(const PlayedRound& round, int width, int height,
                                                  KeenTally* tally = nullptr) {
    std::string transcript;
    headless::HeadlessApplication application(
        engine::SystemLanguage::English, engine::RuntimePlatform::Android,
        [&transcript](std::string_view line) { transcript.append(line).push_back('\n'); });
    engine::EstimatedTextLayout layout;
    driver::Session session(PlayedOptions(width, height), scene::MakeGameHooks(),
                            {application, layout, [&transcript](std::string_view line) {
                                 transcript.append(line).push_back('\n');
                             }});
    if (!StartPlayedRound(session, round)) {
        return std::nullopt;
    }
    transcript.clear();
    const driver::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "keen.txt";
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(file, error);
    if (recorder == nullptr) {
        return std::nullopt;
    }
    session.SetRecorder(recorder.get());

    auto target =
        [&session](std::string_view kind) -> std::optional<scene::SceneIndex::ScreenPoint> {
        for (const auto& [name, where] : session.index().tapTargets) {
            if (name == kind) {
                return where();
            }
        }
        return std::nullopt;
    };
    engine::World& world = session.world();
    // The arms, a little above the screen's middle, or beside them when something flies there.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const scene::SceneIndex::ScreenPoint arms[] = {
        {w * 0.5f, h * 0.5f}, {w * 0.3f, h * 0.5f}, {w * 0.7f, h * 0.5f},  {w * 0.5f, h * 0.3f},
        {w * 0.3f, h * 0.3f}, {w * 0.7f, h * 0.3f}, {w * 0.5f, h * 0.15f}, {w * 0.2f, h * 0.15f}};
    KeenTally counted;
    std::int64_t frame = 0;
    std::int64_t lastTap = -kKeenTapFrames;
    std::optional<scene::SceneIndex::ScreenPoint> down;
    while (session.hooks().stateName() == "Playing" && frame < kPlayedFrameCap) {
        engine::InputEvent event;
        if (down) {
            event.type = engine::InputEvent::Type::FingerUp;
            event.position = {down->x, down->y};
            session.PushInput(event);
            down.reset();
        } else if (frame >= lastTap + kKeenFistFrames) {
            // A flying fist is tapped at once; otherwise the player keeps the rhythm.
            std::optional<scene::SceneIndex::ScreenPoint> at;
            if (const auto fist = keen_detail::FistToTap(world)) {
                at = scene::SceneIndex::ScreenPoint{fist->x, fist->y};
            }
            if (!at && frame >= lastTap + kKeenTapFrames + counted.taps % 2) {
                at = target("bullseye");
                if (at && keen_detail::OnTrash(world, at->x, at->y)) {
                    at.reset();
                }
                for (const auto& point : arms) {
                    if (!at && !keen_detail::OnTrash(world, point.x, point.y)) {
                        at = point;
                    }
                }
            }
            if (at) {
                lastTap = frame;
                event.type = engine::InputEvent::Type::FingerDown;
                event.position = {at->x, at->y};
                session.PushInput(event);
                down = at;
                ++counted.taps;
            }
        }
        session.RunFrame();
        ++frame;
        if (session.hooks().stateName() == "Playing") {
            counted.strikes = game::GameCore::instance->strikeScore;  // a won round scales it
        }
    }
    if (down) {
        engine::InputEvent up;
        up.type = engine::InputEvent::Type::FingerUp;
        up.position = {down->x, down->y};
        session.PushInput(up);
        session.RunFrame();
    }
    session.SetRecorder(nullptr);
    if (!recorder->Finish() || frame == kPlayedFrameCap) {
        return std::nullopt;
    }
    counted.frames = frame;
    counted.fistsThrown = keen_detail::Count(transcript, "SOUND PunchWarning ");
    counted.fistsCancelled = keen_detail::Count(transcript, "SOUND PunchCancel ");
    // The player's own strikes sound as a landed fist does.
    counted.fistsLanded = keen_detail::Count(transcript, "SOUND Punch pitch") - counted.strikes;
    counted.trashHit = keen_detail::Count(transcript, "SOUND Bottle pitch=1 volume=1 ") +
                       keen_detail::Count(transcript, "SOUND Mug pitch=1 volume=1 ");
    if (tally != nullptr) {
        *tally = counted;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bench
