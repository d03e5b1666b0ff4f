// Components that destroy, hide or rebuild what they stand on from inside their own hooks and
// routines: the frame goes on, the hooks that should run do, and nothing touches freed memory
// (the sanitizer build watches that).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "EngineFixture.h"
#include "Recorder.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;

// Runs the action given for a hook once, the first time the hook comes.
class Saboteur : public engine::Component {
  public:
    using Action = std::function<void(Saboteur&)>;
    struct Actions {
        Action awake{};
        Action onEnable{};
        Action start{};
        Action update{};
        Action onDisable{};
        Action onDestroy{};
        Action routine{};
    };

    Saboteur(Journal& journal, Actions actions) : journal_(journal), actions_(std::move(actions)) {}

    void Awake() override { Hook("Awake", actions_.awake); }
    void OnEnable() override { Hook("OnEnable", actions_.onEnable); }
    void Start() override {
        Hook("Start", actions_.start);
        if (actions_.routine) {
            StartCoroutine(Attack());
        }
    }
    void Update() override { Hook("Update", actions_.update); }
    void OnDisable() override { Hook("OnDisable", actions_.onDisable); }
    void OnDestroy() override { Hook("OnDestroy", actions_.onDestroy); }

  private:
    void Hook(const char* name, Action& action) {
        journal_.push_back(std::string("victim.") + name);
        if (action) {
            auto once = std::move(action);
            action = nullptr;
            once(*this);
        }
    }
    Routine Attack() {
        co_await NextFrame{};
        journal_.push_back("victim.routine");
        auto once = std::move(actions_.routine);
        actions_.routine = nullptr;
        once(*this);
        co_await NextFrame{};
        journal_.push_back("victim.routine went on");
    }

    Journal& journal_;
    Actions actions_;
};

struct SelfHarmCase {
    const char* name;
    Saboteur::Actions actions;
    // Whether the victim's object is still in the scene after the frames.
    bool victimRemains;
    // Journal entries of the victim that must be there, and ones that must not.
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const SelfHarmCase& c, std::ostream* out) {
    *out << c.name;
}

void DestroySelf(Saboteur& s) {
    s.world().Destroy(s.gameObject());
}
void DestroyParent(Saboteur& s) {
    s.world().Destroy(*s.gameObject().parent());
}
void Hide(Saboteur& s) {
    s.gameObject().SetActive(false);
}
void Show(Saboteur& s) {
    s.gameObject().SetActive(true);
}
void Blink(Saboteur& s) {
    Hide(s);
    Show(s);
}
void CopyThenDestroySelf(Saboteur& s) {
    GameObject& copy = s.world().Instantiate(
        [](GameObject& parent) -> GameObject& {
            GameObject& object = parent.AddChild("copy");
            object.AddChild("inner");
            return object;
        },
        *s.gameObject().parent());
    EXPECT_EQ(copy.childCount(), 1u);
    DestroySelf(s);
}
std::vector<SelfHarmCase> Cases() {
    return {
        {"UpdateDestroysOwnObject",
         {.update = DestroySelf},
         false,
         {"victim.Update", "victim.OnDisable", "victim.OnDestroy"},
         {}},
        {"UpdateDestroysParent", {.update = DestroyParent}, false, {"victim.OnDestroy"}, {}},
        {"UpdateInstantiatesThenDestroysOwnObject",
         {.update = CopyThenDestroySelf},
         false,
         {"victim.OnDestroy"},
         {}},
        {"StartDestroysOwnObject",
         {.start = DestroySelf},
         false,
         {"victim.Start", "victim.OnDestroy"},
         {"victim.Update"}},
        {"UpdateHidesAndShowsOwnObject",
         {.update = Blink},
         true,
         {"victim.OnDisable", "victim.OnEnable"},
         {"victim.OnDestroy"}},
        {"OnDisableShowsOwnObjectAgain",
         {.update = Hide, .onDisable = Show},
         true,
         {"victim.OnDisable"},
         {}},
        {"OnEnableHidesOwnObject",
         {.onEnable = Hide, .update = Blink},
         true,
         {"victim.OnEnable"},
         {}},
        {"OnDestroyDestroysParent",
         {.update = DestroySelf, .onDestroy = DestroyParent},
         false,
         {"victim.OnDestroy"},
         {}},
        {"RoutineDestroysOwnObject",
         {.routine = DestroySelf},
         false,
         {"victim.routine", "victim.OnDestroy"},
         {"victim.routine went on"}},
        {"RoutineHidesOwnObject",
         {.routine = Hide},
         true,
         {"victim.routine", "victim.OnDisable"},
         {"victim.routine went on"}},
    };
}

class SelfHarmTest : public WorldTest, public ::testing::WithParamInterface<SelfHarmCase> {};

TEST_P(SelfHarmTest, FrameGoesOnAndTheRightHooksRun) {
    Journal journal;
    GameObject& stage = world.root().AddChild("stage");
    GameObject& victim = stage.AddChild("victim");
    victim.AddComponent<Saboteur>(journal, GetParam().actions);
    // Later in the walk than the victim, so it sees what the victim did to the frame.
    world.root().AddChild("witness").AddComponent<Recorder>(journal, "witness");

    Run(4);

    int witnessUpdates = 0;
    for (const std::string& entry : journal) {
        witnessUpdates += entry == "witness.Update" ? 1 : 0;
    }
    EXPECT_EQ(witnessUpdates, 4);
    EXPECT_EQ(world.root().Find("stage/victim") != nullptr, GetParam().victimRemains);
    for (const std::string& entry : GetParam().present) {
        EXPECT_NE(std::find(journal.begin(), journal.end(), entry), journal.end()) << entry;
    }
    for (const std::string& entry : GetParam().absent) {
        EXPECT_EQ(std::find(journal.begin(), journal.end(), entry), journal.end()) << entry;
    }
    EXPECT_TRUE(services.logLines.empty());
}

INSTANTIATE_TEST_SUITE_P(Hooks, SelfHarmTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside a frame (a driver's handler call, a test) as well as inside one: the copy an
// Instantiate returns is still there for the caller, whatever its Awake did to it.
TEST_F(WorldTest, CopyThatDestroysItselfInAwakeOutlivesTheInstantiateCall) {
    Journal journal;
    world.Begin();
    const engine::Prefab suicidal = [&journal](GameObject& parent) -> GameObject& {
        GameObject& object = parent.AddChild("copy");
        object.AddComponent<Saboteur>(journal, Saboteur::Actions{.awake = DestroySelf});
        return object;
    };
    GameObject& copy = world.Instantiate(suicidal, world.root());
    EXPECT_EQ(copy.name(), "copy");
    EXPECT_TRUE(copy.destroyed());
    Run(1);
    EXPECT_EQ(world.root().Find("copy"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "victim.OnDestroy"), journal.end());
}

}  // namespace
}  // namespace enginetest
