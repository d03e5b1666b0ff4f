/*
 * Checks how the engine places things: a camera turning screen pixels into world units and back, a
 * canvas root scaled from the screen size, and position, rotation, scale and tint gathered through
 * an object's parents. Most expected values are worked out by hand; the kept-placement test
 * instead compares two identical chains of objects, one asked for its placement before a move and
 * one not. The canvas and kept-placement tests build their objects first, then call Begin, then
 * Step where a change has to arrive with a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/CanvasScaler.h"
#include "EngineFixture.h"

namespace enginetest {
namespace {

struct ScreenPointCase {
    // Pixels count from the bottom left corner, so the middle of a 1080 x 1920 screen is 540,960.
    float screenX, screenY;
    // World units count from the middle of the screen: 732,576 gives (732 - 540) / 192 = 1 and
    // (576 - 960) / 192 = -2.
    float worldX, worldY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing case is shown as raw bytes.
void PrintTo(const ScreenPointCase& c, std::ostream* out) {
    *out << "screen " << c.screenX << "," << c.screenY << " world " << c.worldX << "," << c.worldY;
}

class CameraTest : public ::testing::TestWithParam<ScreenPointCase> {};

TEST_P(CameraTest, ConvertsBothWays) {
    const engine::Screen screen{1080, 1920};
    const engine::Camera camera(screen);
    const ScreenPointCase c = GetParam();
    const engine::Vector3 world = camera.ScreenToWorldPoint({c.screenX, c.screenY, 0});
    EXPECT_FLOAT_EQ(world.x, c.worldX);
    EXPECT_FLOAT_EQ(world.y, c.worldY);
    const engine::Vector3 back = camera.WorldToScreenPoint(world);
    // The way back multiplies by 192, which enlarges float rounding, hence a tolerance in pixels
    // instead of EXPECT_FLOAT_EQ.
    EXPECT_NEAR(back.x, c.screenX, 1e-3);
    EXPECT_NEAR(back.y, c.screenY, 1e-3);
}

// Half the height is 5 world units: 192 pixels a unit at 1080 x 1920.
INSTANTIATE_TEST_SUITE_P(Points, CameraTest,
                         ::testing::Values(ScreenPointCase{540, 960, 0, 0},
                                           ScreenPointCase{0, 0, -2.8125f, -5},
                                           ScreenPointCase{1080, 1920, 2.8125f, 5},
                                           ScreenPointCase{732, 576, 1, -2}));

struct ScalerCase {
    int width, height;
    float match;
    // Match 0 follows width / 1080 and match 1 follows height / 1920; between them the two blend
    // as powers. For 1080 x 2400 that gives 1, 1.25 and, at 0.5, the square root of 1 * 1.25.
    float expectedFactor;
    // 10 / height on screens at least as wide as 9:16, and 5.625 / width on narrower ones such as
    // 1080 x 2400.
    float worldUnitsPerPixel;  // the camera's: the 9:16 view fits the screen
};

void PrintTo(const ScalerCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " match " << c.match;
}

// WorldTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CanvasScalerTest : public WorldTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheCanvasRootFromTheScreen) {
    const ScalerCase c = GetParam();
    engine::GameObject& canvas = world.root().AddChild("Canvas");
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = c.match;
    // Set before Begin, since the checks right after it expect the scale to be correct before any
    // frame has run.
    world.screen = {c.width, c.height};
    world.Begin();
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), c.expectedFactor);
    EXPECT_FLOAT_EQ(canvas.transform.localScale.x, c.expectedFactor * c.worldUnitsPerPixel);
    EXPECT_FLOAT_EQ(canvas.transform.localScale.y, c.expectedFactor * c.worldUnitsPerPixel);

    // Twice the pixels double the factor and halve the world units per pixel, so the root's scale
    // must not change: 2 * 10 / 3840 equals 1 * 10 / 1920.
    world.screen = {c.width * 2, c.height * 2};  // follows the screen every frame
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 2 * c.expectedFactor);
    EXPECT_FLOAT_EQ(canvas.transform.localScale.x, c.expectedFactor * c.worldUnitsPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{1080, 1920, 0, 1, 10.0f / 1920},
                                           ScalerCase{540, 960, 1, 0.5f, 10.0f / 960},
                                           ScalerCase{1080, 2400, 0, 1, 5.625f / 1080},
                                           ScalerCase{1080, 2400, 1, 1.25f, 5.625f / 1080},
                                           ScalerCase{1080, 2400, 0.5f, std::sqrt(1.25f),
                                                      5.625f / 1080},
                                           ScalerCase{1440, 1920, 1, 1, 10.0f / 1920}));

class TransformTest : public WorldTest {};

// The parent has unequal scales and a quarter turn, so applying scale, rotation and offset in
// another order would give another position.
TEST_F(TransformTest, WorldTransformScalesThenRotatesThenMovesThroughParents) {
    engine::GameObject& parent = world.root().AddChild("Parent");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 3, 1});
    parent.SetTint({1, 1, 1, 0.5f});
    engine::GameObject& child = parent.AddChild("Child");
    child.SetLocalPosition({1, 1, 0});
    child.SetLocalRotation(30);
    child.SetLocalScale({0.5f, 0.5f, 1});
    child.SetTint({0.5f, 1, 1, 0.5f});

    // The one walk that gives all three gives them exactly as the three walks do.
    engine::Vector3 placed;
    engine::Vector3 placedScale;
    float placedRotation = 0;
    child.WorldPlacement(placed, placedScale, placedRotation);
    EXPECT_EQ(placed, child.WorldPosition());
    EXPECT_EQ(placedScale, child.WorldScale());
    EXPECT_EQ(placedRotation, child.WorldRotation());

    const engine::Vector3 position = child.WorldPosition();  // (2, 3) turned a quarter: (-3, 2)
    EXPECT_NEAR(position.x, 1 - 3, 1e-5);
    EXPECT_NEAR(position.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child.WorldRotation(), 120);
    // Scales multiply axis by axis, whatever the rotations: 2 * 0.5 = 1 and 3 * 0.5 = 1.5. Tints
    // multiply by channel in the same way, so alpha becomes 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(child.WorldScale().x, 1);
    EXPECT_FLOAT_EQ(child.WorldScale().y, 1.5f);
    EXPECT_EQ(child.WorldTint(), (engine::Color{0.5f, 1, 1, 0.25f}));

    // Setting a world position has to undo the parent's steps in reverse: (4, -1) less (1, 0) is
    // (3, -1), turned back a quarter is (-1, -3), and divided by (2, 3) is a local position of
    // (-0.5, -1).
    child.SetWorldPosition({4, -1, 0});
    EXPECT_NEAR(child.WorldPosition().x, 4, 1e-5);
    EXPECT_NEAR(child.WorldPosition().y, -1, 1e-5);
}

// A world placement is kept between asks. Whatever moves an object on the way up, the next ask
// gives exactly what a walk over a twin never asked before gives.
TEST_F(TransformTest, AKeptWorldPlacementFollowsEveryMoveAbove) {
    struct Chain {
        engine::GameObject* top;
        engine::GameObject* middle;
        engine::GameObject* leaf;
    };
    struct Case {
        const char* what;
        std::function<void(const Chain&)> move;
        // When set, the move itself is empty and the change comes from an Animator during a Step,
        // not from a setter called by the test.
        bool animated = false;
    };
    const Case cases[] = {
        {"the top moves",
         [](const Chain& c) {
             c.top->SetLocalPosition({-2, 5, 0});
         }},
        {"the middle turns", [](const Chain& c) { c.middle->SetLocalRotation(-75); }},
        {"the middle grows",
         [](const Chain& c) {
             c.middle->SetLocalScale({3, 1, 1});
         }},
        {"the leaf is put",
         [](const Chain& c) {
             c.leaf->SetWorldPosition({0.5f, 0.25f, 0});
         }},
        {"an animator moves the middle", [](const Chain&) {}, true},
    };
    // Builds the same chain each time, apart from the name of its top. The leaf starts near (6.45,
    // 4.57): (3, -1) scaled to (6, -0.5), turned by 30 degrees, then moved by (1, 2).
    auto make = [this](const std::string& name, bool animated) {
        engine::GameObject& top = world.root().AddChild(name);
        top.SetLocalPosition({1, 2, 0});
        engine::GameObject& middle = top.AddChild("Middle");
        middle.SetLocalRotation(30);
        middle.SetLocalScale({2, 0.5f, 1});
        engine::GameObject& leaf = middle.AddChild("Leaf");
        leaf.SetLocalPosition({3, -1, 0});
        if (animated) {
            // The animator sits on the top and reaches its child by the path "Middle", with height
            // keys of 0 at the start and 4 after one second.
            top.AddComponent<engine::Animator>(
                std::make_shared<engine::AnimationController>(engine::AnimationController{
                    {engine::AnimationState{
                        "Lift",
                        1,
                        false,
                        "",
                        {{"Middle", engine::TrackProperty::PositionY, {{0, 0}, {1, 4}}, {}}},
                        {}}},
                    {}}));
        }
        return Chain{&top, &middle, &leaf};
    };
    std::vector<std::pair<Chain, Chain>> chains;
    for (const Case& c : cases) {
        chains.emplace_back(make(std::string(c.what) + " asked", c.animated),
                            make(std::string(c.what) + " twin", c.animated));
    }
    world.Begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto& [asked, twin] = chains[i];
        // This ask comes before the move so that there is a placement to go stale. The twin is
        // deliberately not asked here.
        const engine::Vector3 before = asked.leaf->WorldPosition();
        cases[i].move(asked);
        cases[i].move(twin);
        if (cases[i].animated) {
            world.Step(0.25f);
        }
        engine::Vector3 position;
        engine::Vector3 scale;
        float rotation = 0;
        twin.leaf->WorldPlacement(position, scale, rotation);
        // Guards the case itself: if the move left the leaf where it was, a stale placement would
        // pass the comparisons below.
        EXPECT_NE(asked.leaf->WorldPosition(), before);
        EXPECT_EQ(asked.leaf->WorldPosition(), position);
        EXPECT_EQ(asked.leaf->WorldScale(), scale);
        EXPECT_EQ(asked.leaf->WorldRotation(), rotation);
    }
}

// Through parents at the origin, unscaled and unturned, the walk adds +0: a -0 comes out as +0.
TEST_F(TransformTest, APlainParentGivesWhatItsStepGivesToTheBit) {
    engine::GameObject& child = world.root().AddChild("Plain").AddChild("Child");
    child.SetLocalPosition({-0.0f, 2.5f, -0.0f});
    const engine::Vector3 position = child.WorldPosition();
    // Compared as bits because == holds between -0 and +0, so an ordinary comparison could not
    // tell them apart.
    EXPECT_EQ(engine::BitsOf(position.x), engine::BitsOf(0.0f));
    EXPECT_EQ(engine::BitsOf(position.y), engine::BitsOf(2.5f));
    EXPECT_EQ(engine::BitsOf(position.z), engine::BitsOf(0.0f));
}

// Each part of a path names a direct child of the object reached so far. A miss at any step gives
// null, as with "A/X", where A exists but X does not; an empty path gives null, not the object
// itself.
TEST_F(TransformTest, FindsChildrenByNameAndPath) {
    engine::GameObject& a = world.root().AddChild("A");
    engine::GameObject& b = a.AddChild("B");
    engine::GameObject& c = b.AddChild("C");
    EXPECT_EQ(world.root().Find("A"), &a);
    EXPECT_EQ(world.root().Find("A/B/C"), &c);
    EXPECT_EQ(a.Find("B/C"), &c);
    EXPECT_EQ(world.root().Find("B"), nullptr);  // direct children only
    EXPECT_EQ(world.root().Find("A/X"), nullptr);
    EXPECT_EQ(world.root().Find(""), nullptr);
}

}  // namespace
}  // namespace enginetest
