// The frame's hook passes reach components in the order of the tree, whatever order they were
// switched on in, and see switches made during the pass as a walk of the tree would.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "Recorder.h"
#include "support/CaseName.h"

namespace enginetest {
namespace {

// root: A (a), B (b) with child B1 (b1), C (c); started, then the case's set-up, then one frame
// (too short for a fixed step unless the case shortens the step).
struct Tree {
    // Lets a set-up hand the same journal to the copies it makes, so their hooks appear in
    // sequence with the others.
    Journal* journal = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* b1 = nullptr;
    engine::GameObject* c = nullptr;
    // Set-ups hang their actions on these two: A comes first in the tree and C last, so an action
    // runs either before or after the rest has had its turn.
    Recorder* ra = nullptr;
    Recorder* rc = nullptr;
};

struct HookOrderCase {
    std::string name;
    // Actions stored here may capture the Tree by reference, as it lives in the test body until
    // the checked frame is over.
    std::function<void(engine::World&, Tree&)> setUp;  // after the first frame
    Journal expected;                                  // the hooks of the frame after it
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const HookOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class HookOrderTest : public WorldTest, public ::testing::WithParamInterface<HookOrderCase> {};

engine::Prefab Copy(Journal& journal, std::string name) {
    // The name is captured by value because the prefab outlives this call; the journal is captured
    // by reference and must outlive each copy made.
    return [&journal, name](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& copy = parent.AddChild(name);
        copy.AddComponent<Recorder>(journal, name);
        return copy;
    };
}

TEST_P(HookOrderTest, PassesFollowTheTree) {
    Journal journal;
    Tree tree;
    tree.journal = &journal;
    tree.a = &world.root().AddChild("A");
    tree.b = &world.root().AddChild("B");
    tree.b1 = &tree.b->AddChild("B1");
    tree.c = &world.root().AddChild("C");
    tree.ra = &tree.a->AddComponent<Recorder>(journal, "a");
    tree.b->AddComponent<Recorder>(journal, "b");
    tree.b1->AddComponent<Recorder>(journal, "b1");
    tree.rc = &tree.c->AddComponent<Recorder>(journal, "c");
    world.Step(0.01f);  // every Start ran; no fixed step yet
    GetParam().setUp(world, tree);
    // Drops the hooks of the first frame and those the set-up itself caused, such as the OnDisable
    // of an object it hides.
    journal.clear();
    world.Step(0.005f);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HookOrderTest,
    ::testing::Values(
        HookOrderCase{"ShownAgainInAnotherOrder",
                      [](engine::World&, Tree& t) {
                          t.b->SetActive(false);
                          t.c->SetActive(false);
                          // Shown in the reverse of tree order; the updates must still come as B,
                          // B1, C.
                          t.c->SetActive(true);
                          t.b->SetActive(true);
                      },
                      {"a.Update", "b.Update", "b1.Update", "c.Update"}},
        HookOrderCase{"LaterObjectShownInAnUpdateUpdatesInTheSameFrame",
                      [](engine::World&, Tree& t) {
                          t.c->SetActive(false);
                          // OnEnable runs inside A's update and so stands right after it, while
                          // C's own update waits for its place behind B1.
                          t.ra->onUpdate = [&t] { t.c->SetActive(true); };
                      },
                      {"a.Update", "c.OnEnable", "b.Update", "b1.Update", "c.Update"}},
        HookOrderCase{"EarlierObjectShownInAnUpdateWaitsForTheNextFrame",
                      [](engine::World&, Tree& t) {
                          t.a->SetActive(false);
                          // A's place has gone by when C updates, so A is enabled but gets no
                          // update in this frame.
                          t.rc->onUpdate = [&t] { t.a->SetActive(true); };
                      },
                      {"b.Update", "b1.Update", "c.Update", "a.OnEnable"}},
        HookOrderCase{
            "LaterObjectHiddenInAnUpdateIsSkipped",
            [](engine::World&, Tree& t) { t.ra->onUpdate = [&t] { t.b->SetActive(false); }; },
            {"a.Update", "b.OnDisable", "b1.OnDisable", "c.Update"}},
        HookOrderCase{
            "ObjectDestroyedInAnUpdateIsSkippedAndRemovedAtTheEnd",
            [](engine::World& w, Tree& t) { t.ra->onUpdate = [&w, &t] { w.Destroy(*t.b); }; },
            {"a.Update", "c.Update", "b.OnDisable", "b.OnDestroy", "b1.OnDisable", "b1.OnDestroy"}},
        HookOrderCase{"CopyMadeInAnUpdateStartsInTheNextFrame",
                      [](engine::World& w, Tree& t) {
                          t.ra->onUpdate = [&w, &t] {
                              t.ra->onUpdate = nullptr;
                              // B is still ahead in the pass, yet the copy only wakes and is
                              // enabled; it has no Start or Update in this frame.
                              w.Instantiate(Copy(*t.journal, "x"), *t.b);
                          };
                      },
                      {"a.Update", "x.Awake", "x.OnEnable", "b.Update", "b1.Update", "c.Update"}},
        HookOrderCase{"ObjectsAfterRemovedOnesKeepTheirPlaceBeforeNewOnes",
                      [](engine::World& w, Tree& t) {
                          w.Destroy(*t.a);
                          w.Destroy(*t.b);
                          w.Instantiate(Copy(*t.journal, "x"), w.root());
                          // C is switched on after x was made, but still updates before it: the
                          // place in the tree counts, not the time of enabling.
                          t.c->SetActive(false);
                          t.c->SetActive(true);
                      },
                      {"x.Start", "c.Update", "x.Update"}},
        HookOrderCase{"CopyMadeInAFixedStepStartsBeforeTheUpdates",
                      [](engine::World& w, Tree& t) {
                          // The checked frame alone is shorter than this step. Together with the
                          // 0.01 s of the first frame it makes 0.015 s, enough for the one fixed
                          // pass expected.
                          w.time.fixedDeltaTime = 0.01f;
                          t.rc->onFixedUpdate = [&w, &t] {
                              t.rc->onFixedUpdate = nullptr;
                              // Made under A after the fixed pass has gone by there, so x gets no
                              // FixedUpdate, but it starts before the updates and takes its turn
                              // right after A.
                              w.Instantiate(Copy(*t.journal, "x"), *t.a);
                          };
                      },
                      {"a.FixedUpdate", "b.FixedUpdate", "b1.FixedUpdate", "c.FixedUpdate",
                       "x.Awake", "x.OnEnable", "x.Start", "a.Update", "x.Update", "b.Update",
                       "b1.Update", "c.Update"}}),
    testsupport::CaseName{});

}  // namespace
}  // namespace enginetest
