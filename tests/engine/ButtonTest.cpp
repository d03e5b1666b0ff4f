#include <gtest/gtest.h>

#include "Engine/Button.h"
#include "Engine/Image.h"
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Type = engine::InputEvent::Type;

// The default screen is 1080 x 1920: 192 pixels a world unit, the origin at (540, 960).
class ButtonTest : public WorldTest {
  protected:
    engine::Button& AddButton(engine::GameObject& parent, const char* name, float x, int& clicks) {
        engine::GameObject& object = parent.AddChild(name);
        object.SetLocalPosition({x, 0, 0});
        object.SetSize({2, 2});
        auto& button = object.AddComponent<engine::Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    void Tap(float x, float y, float releaseX, float releaseY) {
        world.input.Push({Type::FingerDown, 0, {x, y}});
        world.Step(kFrame);
        world.input.Push({Type::FingerUp, 0, {releaseX, releaseY}});
        world.Step(kFrame);
        world.Step(kFrame);
    }
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOnTheSameButtonClicks) {
    AddButton(world.root(), "Button", 0, clicks);
    world.Begin();
    // The button spans x 348 to 732 and y 768 to 1152, so a release at (600, 1000) is off centre
    // but still inside.
    Tap(540, 960, 600, 1000);
    EXPECT_EQ(clicks, 1);
    // 540 + 250 = 790, which is 58 pixels past the right edge at 732.
    Tap(540, 960, 540 + 250, 960);  // released off the button
    EXPECT_EQ(clicks, 1);
    Tap(100, 100, 540, 960);  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
}

struct CoverCase {
    const char* name;
    // Must be true when childOfButton is set, or the test would add a second picture beneath the
    // button.
    bool pictureAfterButton;  // drawn above the button, or beneath it
    bool childOfButton;       // the button's own picture
    bool blocksPresses;
    // Clicks for a single press; the test presses twice, once by touch and once by mouse.
    int expectedClicks;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct for
// failures to show the case's name.
void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonCoverTest : public ButtonTest, public ::testing::WithParamInterface<CoverCase> {};

// What is drawn on top takes the press: a window or a curtain over a button, not the button.
TEST_P(ButtonCoverTest, ThePictureDrawnOnTopDecides) {
    const CoverCase& c = GetParam();
    auto addPicture = [&](engine::GameObject& parent) {
        engine::GameObject& object = parent.AddChild("Picture");
        object.SetSize({4, 4});
        object.AddComponent<engine::Image>().blocksPresses = c.blocksPresses;
    };
    if (!c.pictureAfterButton) {
        addPicture(world.root());
    }
    engine::Button& button = AddButton(world.root(), "Button", 0, clicks);
    if (c.childOfButton) {
        addPicture(button.gameObject());
    } else if (c.pictureAfterButton) {
        addPicture(world.root());
    }
    world.Begin();
    Tap(540, 960, 540, 960);
    // Mouse presses meet the same picture.
    world.input.SetTouchSupported(false);
    world.input.Push({Type::MouseDown, 0, {540, 960}});
    world.Step(kFrame);
    world.input.Push({Type::MouseUp, 0, {540, 960}});
    Run(2);
    EXPECT_EQ(clicks, 2 * c.expectedClicks);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Pictures, ButtonCoverTest,
                         ::testing::Values(CoverCase{"Above", true, false, true, 0},
                                           CoverCase{"AboveButLetsPressesThrough", true, false,
                                                     false, 1},
                                           CoverCase{"Beneath", false, false, true, 1},
                                           CoverCase{"TheButtonsOwnPicture", true, true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, APictureShownBetweenPressAndReleaseTakesTheClick) {
    AddButton(world.root(), "Button", 0, clicks);
    engine::GameObject& cover = world.root().AddChild("Cover");
    cover.SetSize({4, 4});
    cover.AddComponent<engine::Image>();
    cover.SetActive(false);
    world.Begin();
    world.input.Push({Type::FingerDown, 0, {540, 960}});
    world.Step(kFrame);
    cover.SetActive(true);
    world.input.Push({Type::FingerUp, 0, {540, 960}});
    Run(2);
    EXPECT_EQ(clicks, 0);
}

// Both events are waiting before the first step. The input queue hands out the press in one frame
// and the lift in the next, so the click needs more than one frame to arrive.
TEST_F(ButtonTest, TapWithinOneFrameStillClicks) {
    AddButton(world.root(), "Button", 0, clicks);
    world.Begin();
    world.input.Push({Type::FingerDown, 0, {540, 960}});
    world.input.Push({Type::FingerUp, 0, {540, 960}});
    Run(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenOrNonInteractableButtonsDoNotClick) {
    engine::Button& button = AddButton(world.root(), "Button", 0, clicks);
    world.Begin();
    button.interactable = false;
    Tap(540, 960, 540, 960);
    // Put back so that hiding alone accounts for the second tap not clicking.
    button.interactable = true;
    button.gameObject().SetActive(false);
    Tap(540, 960, 540, 960);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TopmostButtonTakesThePress) {
    int parentClicks = 0;
    int earlierClicks = 0;
    int laterClicks = 0;
    engine::Button& parent = AddButton(world.root(), "Parent", 0, parentClicks);
    AddButton(parent.gameObject(), "Earlier", 0.5f, earlierClicks);
    AddButton(parent.gameObject(), "Later", -0.5f, laterClicks);
    world.Begin();
    Tap(540, 960, 540, 960);  // all three overlap here: the later child is drawn on top
    // The earlier child and the parent overlap here: a child is drawn above its parent.
    Tap(540 + 192 * 0.75f, 960, 540 + 192 * 0.75f, 960);
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(earlierClicks, 1);
    EXPECT_EQ(parentClicks, 0);
}

// What shows of a button drawn over another, and which of the two a tap on both clicks: a
// switched-off button still covers the one beneath, a hidden one does not.
struct StackCase {
    const char* name;
    bool topEnabled;
    bool holderShown;  // the top button's parent
    // The holder spends one frame hidden and is shown again before the final state is set.
    bool hiddenOnceBefore;
    bool enabledOnceBefore;  // the top button was switched off and on again before the tap
    int topClicks;
    int bottomClicks;
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonStackTest : public ButtonTest, public ::testing::WithParamInterface<StackCase> {};

// The history comes first, then the final state, then one tap. A top button that was hidden or
// switched off and came back must act just like one that never changed.
TEST_P(ButtonStackTest, TheShownTopButtonDecides) {
    const StackCase& c = GetParam();
    int bottomClicks = 0;
    int topClicks = 0;
    AddButton(world.root(), "Bottom", 0, bottomClicks);
    engine::GameObject& holder = world.root().AddChild("Holder");
    engine::Button& top = AddButton(holder, "Top", 0, topClicks);
    world.Begin();
    if (c.hiddenOnceBefore) {
        holder.SetActive(false);
        // A whole frame passes in the hidden state, so the world runs with it instead of meeting
        // two switches that cancel out between frames.
        Run(1);
        holder.SetActive(true);
    }
    if (c.enabledOnceBefore) {
        top.SetEnabled(false);
        Run(1);
        top.SetEnabled(true);
    }
    // Applied in every case, even where it repeats the present state, so calling it with an
    // unchanged value must do no harm.
    top.SetEnabled(c.topEnabled);
    holder.SetActive(c.holderShown);
    Tap(540, 960, 540, 960);
    EXPECT_EQ(topClicks, c.topClicks);
    EXPECT_EQ(bottomClicks, c.bottomClicks);
}

// The expected counts are top, then bottom. 0 and 0 means the press was swallowed: the
// switched-off top button took it without clicking. 0 and 1 means it reached the bottom button.
INSTANTIATE_TEST_SUITE_P(
    Stacks, ButtonStackTest,
    ::testing::Values(StackCase{"TopShown", true, true, false, false, 1, 0},
                      StackCase{"TopSwitchedOffStillCovers", false, true, false, false, 0, 0},
                      StackCase{"TopHidden", true, false, false, false, 0, 1},
                      StackCase{"TopSwitchedOffAndHidden", false, false, false, false, 0, 1},
                      StackCase{"TopShownAgain", true, true, true, false, 1, 0},
                      StackCase{"TopSwitchedOnAgain", true, true, false, true, 1, 0},
                      StackCase{"TopSwitchedOffAfterBeingHidden", false, true, true, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Switched off and on while its screen is hidden, a button covers or clicks once it shows.
TEST_F(ButtonTest, AButtonSwitchedWhileHiddenActsOnceShown) {
    int bottomClicks = 0;
    int topClicks = 0;
    AddButton(world.root(), "Bottom", 0, bottomClicks);
    engine::GameObject& screen = world.root().AddChild("Screen");
    // The button sits two levels below the object that is hidden, so its visibility comes from an
    // ancestor and not from its own parent.
    engine::Button& top = AddButton(screen.AddChild("Holder"), "Top", 0, topClicks);
    world.Begin();
    screen.SetActive(false);
    // The switch happens while the button is already out of sight, so it has to be remembered
    // until the screen is shown.
    top.SetEnabled(false);
    Tap(540, 960, 540, 960);
    EXPECT_EQ(bottomClicks, 1);  // hidden: no cover
    screen.SetActive(true);
    Tap(540, 960, 540, 960);
    EXPECT_EQ(bottomClicks, 1);  // shown and switched off: covers
    screen.SetActive(false);
    // No frame runs between hiding, switching on and showing, so the button must be right from its
    // state alone.
    top.SetEnabled(true);
    screen.SetActive(true);
    Tap(540, 960, 540, 960);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 1);
}

// Both mouse events are queued before the first frame, the mouse's version of a tap within one
// frame.
TEST_F(ButtonTest, MouseClicksWhenTheScreenHasNoTouch) {
    AddButton(world.root(), "Button", 0, clicks);
    world.input.SetTouchSupported(false);
    world.Begin();
    world.input.Push({Type::MouseDown, 0, {540, 960}});
    world.input.Push({Type::MouseUp, 0, {540, 960}});
    Run(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersMayChangeListenersAndDestroyTheButtonDuringAClick) {
    engine::Button& button = AddButton(world.root(), "Button", 0, clicks);
    int added = 0;
    // Declared ahead of the listener and captured by reference, because the id is known only after
    // AddListener returns, while the listener needs it to remove itself.
    engine::ListenerId self{};
    self = button.AddListener([&] {
        button.RemoveListener(self);
        button.AddListener([&added] { ++added; });
    });
    world.Begin();
    // Calls the listeners directly without input or a frame. The counting listener runs, then the
    // second one swaps itself for a new listener, so the number of listeners stays at 2.
    button.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(added, 0);  // joins from the next click on
    EXPECT_EQ(button.listenerCount(), 2u);
    // Outside a step Destroy acts at once, so the button goes while its own click is still
    // running. The reference must not be used after the next call.
    button.AddListener([&] { world.Destroy(button.gameObject()); });
    button.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(world.root().Find("Button"), nullptr);
}

TEST_F(ButtonTest, HitAreaFollowsTheWorldTransform) {
    engine::GameObject& frame = world.root().AddChild("Frame");
    frame.SetLocalPosition({1, 1, 0});
    frame.SetLocalScale({2, 0.5f, 1});
    frame.SetLocalRotation(90);
    AddButton(frame, "Button", 0, clicks);
    engine::Button& button = *frame.Find("Button")->GetComponent<engine::Button>();
    // Centre at world (1, 1); 4 x 1 world units before turning, so 1 wide and 4 tall after.
    float x = 0;
    float y = 0;
    button.ScreenCentre(x, y);
    EXPECT_FLOAT_EQ(x, 540 + 192);
    EXPECT_FLOAT_EQ(y, 960 + 192);
    EXPECT_TRUE(button.Contains(x, y + 192 * 1.9f));
    EXPECT_FALSE(button.Contains(x, y + 192 * 2.1f));
    EXPECT_TRUE(button.Contains(x + 192 * 0.45f, y));
    EXPECT_FALSE(button.Contains(x + 192 * 0.55f, y));
}

// The driver and the browser page both find a button by name this way.
TEST_F(ButtonTest, FindButtonTakesTheFirstLiveOneInHierarchyOrder) {
    engine::GameObject& first = world.root().AddChild("Holder");
    first.AddChild("Ok");  // named so, but without a button
    engine::Button& gone = AddButton(first, "Ok", 0, clicks);
    engine::Button& wanted = AddButton(world.root(), "Ok", 1, clicks);
    AddButton(world.root(), "Ok", 2, clicks);
    world.Begin();
    EXPECT_EQ(engine::FindButton(world.root(), "Ok"), &gone);
    world.Destroy(gone.gameObject());
    EXPECT_EQ(engine::FindButton(world.root(), "Ok"), &wanted);
    EXPECT_EQ(engine::FindButton(world.root(), "Missing"), nullptr);
}

}  // namespace
}  // namespace enginetest
