/*
 * Builds a tiny scene whose one component steps through named states and counts the input it sees,
 * then hands the driver an index of what it can press, call, tap and dump. The closures in the
 * returned hooks share one FixtureState: build stores the new game's address there and stateName
 * reads through it, so build has to run first. The closures in the index refer straight to the
 * world's own objects, so they hold only as long as that world does.
 */
#include "FixtureScene.h"

#include <memory>
#include <optional>
#include <string>

#include "Engine/Button.h"
#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Engine/World.h"

namespace fixture {

namespace {

class FixtureGame : public engine::Component {
  public:
    std::string state = "None";
    int taps = 0;
    int clicks = 0;
    int backs = 0;
    int fingers = 0;
    int focusChanges = 0;
    int pauseChanges = 0;
    int luck = 0;

    // The scripted state changes go through here, so each gives one STATE line. There is no check
    // for the same state: entering "Playing" twice reports it twice.
    void Enter(std::string next) {
        state = std::move(next);
        world().Report("STATE", state);
    }

    void Start() override {
        luck = world().random.Range(0, 1'000'000);
        world().log().Info("fixture started");
        Enter("Intro");
    }

    void Update() override {
        const engine::Input& input = world().input;
        fingers = static_cast<int>(input.touchCount());
        // A touch is counted only in the frame it begins: a finger held for ten frames adds one to
        // taps, while fingers is overwritten with the current number each frame.
        for (std::size_t i = 0; i < input.touchCount(); ++i) {
            if (input.GetTouch(i).phase == engine::TouchPhase::Began) {
                ++taps;
            }
        }
        if (input.GetMouseButtonDown(0)) {
            ++clicks;
        }
        if (input.backKeyUp()) {
            ++backs;
        }
        // The state test makes this happen once. Without it each later frame would enter "InLobby"
        // again and undo "Playing". A game started before half a second skips the lobby.
        if (state == "Intro" && world().time.time >= 0.5f) {
            Enter("InLobby");
        }
    }

    void OnApplicationFocus(bool) override { ++focusChanges; }
    void OnApplicationPause(bool) override { ++pauseChanges; }
};

engine::GameObject& AddButton(engine::GameObject& parent, std::string name, float y) {
    engine::GameObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition({0, y, 0});
    object.SetSize({2, 1});
    object.AddComponent<engine::Button>();
    return object;
}

// On the heap and shared, because the hooks are made before there is a world and outlive the call
// that makes them.
struct FixtureState {
    FixtureGame* game = nullptr;
};

}  // namespace

scene::GameHooks MakeFixtureHooks() {
    auto shared = std::make_shared<FixtureState>();
    scene::GameHooks hooks;
    hooks.build = [shared](engine::World& world, const scene::BuildOptions& /*options*/) {
        scene::SceneIndex index;
        engine::GameObject& core = world.root().AddChild("GameCore");
        FixtureGame& game = core.AddComponent<FixtureGame>();
        shared->game = &game;

        engine::GameObject& start = AddButton(world.root(), "btnStart", -2);
        start.GetComponent<engine::Button>()->AddListener([&game] { game.Enter("Playing"); });
        engine::GameObject& hidden = AddButton(world.root(), "btnHidden", 0);
        hidden.SetActive(false);
        engine::GameObject& locked = AddButton(world.root(), "btnLocked", 2);
        locked.GetComponent<engine::Button>()->interactable = false;
        engine::GameObject& off = AddButton(world.root(), "btnSwitchedOff", 4);
        off.GetComponent<engine::Button>()->SetEnabled(false);

        engine::GameObject& title = world.root().AddChild("title");
        auto& text = title.AddComponent<engine::Text>();
        // The space after \x01 also ends the escape; without it the "a" of "and" would be read as
        // another hex digit.
        text.SetText("say \"hi\" \\ then\nnew line\t\x01 and \xff here");

        index.objects = {{"btnStart", &start}, {"btnHidden", &hidden}, {"btnLocked", &locked}};
        index.texts = {{"title", &text}};
        index.handlers = {
            {"ButtonStartGame", [&game] { game.Enter("Playing"); }},
            {"ButtonQuit", [&game] { game.world().application().Quit(); }},
            {"ButtonOpenShop",
             [&game] { game.world().application().OpenURL("https://shop.example/armwrestle"); }},
        };
        // The start button is a target while the lobby shows.
        engine::Button& startButton = *start.GetComponent<engine::Button>();
        index.tapTargets = {
            {"start", [&game, &startButton]() -> std::optional<scene::SceneIndex::ScreenPoint> {
                 if (game.state != "InLobby") {
                     return std::nullopt;
                 }
                 scene::SceneIndex::ScreenPoint point;
                 startButton.ScreenCentre(point.x, point.y);
                 return point;
             }}};
        index.dumpSections = {[&game](engine::JsonWriter& out) {
            out.Key("state");
            out.String(game.state);
            // The first entry spells out std::pair so that the list has a type; the bare braces
            // after it are converted to that type.
            for (const auto& [key, value] : {std::pair{"taps", game.taps},
                                             {"clicks", game.clicks},
                                             {"backs", game.backs},
                                             {"fingers", game.fingers},
                                             {"focusChanges", game.focusChanges},
                                             {"pauseChanges", game.pauseChanges},
                                             {"luck", game.luck}}) {
                out.Key(key);
                out.Int(value);
            }
        }};
        return index;
    };
    // Looked up at each call, so it follows the game of the latest build.
    hooks.stateName = [shared] { return shared->game->state; };
    hooks.stateNames = {"Intro", "InLobby", "Playing"};
    return hooks;
}

}  // namespace fixture
