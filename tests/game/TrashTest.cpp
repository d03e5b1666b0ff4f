// One flying bottle or mug: the throw, the fall with its gravity per frame, the spin, the bounce
// on the table, leaving the area, the tap that costs ground, and standing still while paused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TrashRun.h"
#include "support/CaseName.h"
#include "support/Transcript.h"

namespace gametest {
namespace {

using game::Trash;

// Every other item waits out of the way, so that only `trash` flies.
Trash& OnlyFlier(GameRun& run) {
    run.Run("frames 1");
    std::vector<Trash*> items = Items();
    EXPECT_GE(items.size(), 2u);
    for (std::size_t i = 1; i < items.size(); ++i) {
        items[i]->Pause(true);
    }
    return *items.front();
}

// The items are made only in Hard and Endless, so the scene's own checks never see them: their
// pictures are art files, and their animation has the three states, the hit leading into hiding,
// with every track finding its node.
TEST(TrashScene, ItemsDrawArtFilesAndAnimateTheirOwnNodes) {
    GameRun run;
    PlayRound(run, 3);
    const Trash& trash = *Items().front();
    const engine::GameObject& item = trash.gameObject();
    const engine::GameObject* hit = item.Find("Hit");
    ASSERT_NE(hit, nullptr);
    for (const engine::AssetName picture : {trash.sprBottle.picture, trash.sprMug.picture,
                                            hit->GetComponent<engine::SpriteRenderer>()->sprite}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                     "art" / (picture.str() + ".svg")))
            << picture.str();
    }
    const engine::AnimationController& controller =
        *item.GetComponent<engine::Animator>()->controller();
    std::vector<std::string> states;
    for (const engine::AnimationState& state : controller.states) {
        states.push_back(state.name);
        if (state.name == "Touch") {
            EXPECT_EQ(state.next, "Invisible");
            EXPECT_FALSE(state.loop);
        }
        for (const engine::AnimationTrack& track : state.tracks) {
            EXPECT_TRUE(track.path.empty() || item.Find(track.path) != nullptr) << track.path;
        }
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Visible", "Touch", "Invisible"}));
}

TEST(TrashThrow, EntersAtASideAtARandomHeightWithARandomLookAndKeepsItsFallAndSpin) {
    GameRun run;
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    const game::TrashArea& area = Area();
    int fromLeft = 0;
    int bottles = 0;
    constexpr int kThrows = 400;
    for (int i = 0; i < kThrows; ++i) {
        trash.velocityY = -3.5f;
        trash.spr->gameObject().SetLocalRotation(77);
        trash.isTouchable = false;
        trash.Initialize();
        const engine::Vector3 at = PositionOf(trash);
        ASSERT_TRUE(at.x == area.Left() || at.x == area.Right()) << at.x;
        // In from the side, towards the other.
        EXPECT_EQ(trash.velocityX > 0, at.x == area.Left());
        EXPECT_GE(std::abs(trash.velocityX), Trash::velMin);
        EXPECT_LE(std::abs(trash.velocityX), Trash::velMax);
        EXPECT_GE(at.y, 0.3f * area.Bottom() - 1e-6f);
        EXPECT_LE(at.y, area.Top());
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(trash.velocityY, -3.5f);
        EXPECT_EQ(SpinOf(trash), 77);
        EXPECT_TRUE(trash.isTouchable);
        const Trash::Sprite& look =
            trash.visual == Trash::Visual::Bottle ? trash.sprBottle : trash.sprMug;
        EXPECT_EQ(trash.spr->sprite, look.picture);
        EXPECT_EQ(trash.spr->gameObject().transform.size.x, look.size.x);
        EXPECT_EQ(trash.spr->gameObject().transform.size.y, look.size.y);
        fromLeft += at.x == area.Left() ? 1 : 0;
        bottles += trash.visual == Trash::Visual::Bottle ? 1 : 0;
    }
    // Both sides and both looks, about evenly.
    EXPECT_GT(fromLeft, kThrows / 3);
    EXPECT_LT(fromLeft, kThrows * 2 / 3);
    EXPECT_GT(bottles, kThrows / 3);
    EXPECT_LT(bottles, kThrows * 2 / 3);
    EXPECT_NE(trash.sprBottle.picture, trash.sprMug.picture);
}

struct Flight {
    const char* name;
    float frameSeconds;
    float velocityX;
    float spinSign;  // -1 clockwise, +1 counter-clockwise
};

void PrintTo(const Flight& f, std::ostream* out) {
    *out << f.name;
}

class TrashFlight : public testing::TestWithParam<Flight> {};

// Gravity comes off the vertical speed once a frame whatever the frame's length; the move and the
// spin follow the frame time.
TEST_P(TrashFlight, FallsByGravityPerFrameMovesByFrameTimeAndSpinsItsWay) {
    const Flight& f = GetParam();
    GameRun run({.frameSeconds = f.frameSeconds});
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    Place(trash, 0, 3, f.velocityX, 0);
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const engine::Vector3 before = PositionOf(trash);
        const float spinBefore = SpinOf(trash);
        run.Run("frames 1");
        EXPECT_NEAR(trash.velocityY, -0.6f * static_cast<float>(frame), 1e-4);
        EXPECT_EQ(trash.velocityX, f.velocityX);
        const engine::Vector3 after = PositionOf(trash);
        EXPECT_NEAR(after.x - before.x, f.velocityX * f.frameSeconds, 1e-5);
        EXPECT_NEAR(after.y - before.y, trash.velocityY * f.frameSeconds, 1e-5);
        const float turn = (SpinOf(trash) - spinBefore) * f.spinSign;
        EXPECT_GE(turn, 200 * f.frameSeconds - 1e-3f);
        EXPECT_LE(turn, 400 * f.frameSeconds + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, TrashFlight,
                         testing::Values(Flight{"RightwardAt60", 1.0f / 60, 3, -1},
                                         Flight{"LeftwardAt30", 1.0f / 30, -4, 1},
                                         Flight{"StraightDownAt120", 1.0f / 120, 0, 1}),
                         testsupport::CaseName{});

struct Bounce {
    const char* name;
    float aboveBottom;  // where the item starts, from the area's Bottom
    float velocityY;    // before the frame
    float after;        // velocityY after it
    bool bounces;
};

void PrintTo(const Bounce& b, std::ostream* out) {
    *out << b.name;
}

class TrashBounce : public testing::TestWithParam<Bounce> {};

TEST_P(TrashBounce, AtOrBelowTheTableGoesUpAtLeastFive) {
    const Bounce& b = GetParam();
    GameRun run;
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    Place(trash, 0, Area().Bottom() + b.aboveBottom, 0, b.velocityY);
    trash.bumpPower = -1;
    run.Run("frames 1");
    EXPECT_NEAR(trash.velocityY, b.after, 1e-4);
    EXPECT_EQ(trash.bumpPower, b.bounces ? trash.velocityY : -1);
}

INSTANTIATE_TEST_SUITE_P(Table, TrashBounce,
                         testing::Values(Bounce{"StandingStill", -0.2f, 0, 5, true},
                                         Bounce{"FallingSlowly", -0.2f, -2, 5, true},
                                         Bounce{"FallingFast", -0.2f, -12, 12.6f * 0.95f, true},
                                         Bounce{"RisingBelowTheTable", -0.2f, 3, 5, true},
                                         Bounce{"AboveTheBand", 2.5f, -1, -1.6f, false}),
                         testsupport::CaseName{});

using Heard = testsupport::HeardSound;

// The item sounds among the lines (the opponent's voices may speak up meanwhile).
std::vector<Heard> ItemSoundsIn(const std::vector<std::string>& lines) {
    std::vector<Heard> heard = testsupport::SoundsIn(lines);
    std::erase_if(heard, [](const Heard& h) { return h.id != "Bottle" && h.id != "Mug"; });
    return heard;
}

// A bounce clinks at a random pitch and a quiet random volume; a hit sounds plainly. A bottle
// clinks like a bottle and a mug like a mug.
TEST(TrashSound, BouncesClinkAtRandomAndAHitSoundsPlainly) {
    for (const Trash::Visual visual : {Trash::Visual::Bottle, Trash::Visual::Mug}) {
        const std::string id = visual == Trash::Visual::Bottle ? "Bottle" : "Mug";
        SCOPED_TRACE(id);
        GameRun run;
        PlayRound(run, 3);
        Trash& trash = OnlyFlier(run);
        trash.visual = visual;
        run.TakeLines();
        Place(trash, 0, Area().Bottom() - 0.2f, 0, -2);
        run.Run("frames 1");
        const std::vector<Heard> bounce = ItemSoundsIn(run.TakeLines());
        ASSERT_EQ(bounce.size(), 1u);
        EXPECT_EQ(bounce[0].id, id);
        EXPECT_GE(bounce[0].pitch, 0.9f);
        EXPECT_LE(bounce[0].pitch, 1.2f);
        EXPECT_GE(bounce[0].volume, 0.2f);
        EXPECT_LE(bounce[0].volume, 0.5f);

        Place(trash, 0, 0, 4, 0);
        run.Run("tap 540 960");
        const std::vector<Heard> hit = ItemSoundsIn(run.TakeLines());
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(hit[0].id, id);
        EXPECT_EQ(hit[0].pitch, 1.0f);
        EXPECT_EQ(hit[0].volume, 1.0f);
    }
}

// Dropped onto the band from high up, it bounces back up and keeps doing so as it goes.
TEST(TrashBounce, BouncesAgainAndAgainWithinTheTableBand) {
    GameRun run;
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    Place(trash, 0, Area().Top(), 0, 0);
    int bounces = 0;
    float lowest = Area().Top();
    for (int frame = 0; frame < 600; ++frame) {
        const float before = trash.velocityY;
        run.Run("frames 1");
        bounces += trash.velocityY > before ? 1 : 0;
        lowest = std::min(lowest, PositionOf(trash).y);
    }
    EXPECT_GE(bounces, 5);
    // It never sinks far below the table's lowest surface.
    EXPECT_GT(lowest, Area().Bottom() - 0.6f);
}

struct Leaving {
    const char* name;
    bool right;    // at the right side (else the left)
    float inside;  // how far inside that side it starts
    float velocityX;
    bool leaves;
};

void PrintTo(const Leaving& l, std::ostream* out) {
    *out << l.name;
}

class TrashLeaving : public testing::TestWithParam<Leaving> {};

TEST_P(TrashLeaving, PastASideIsThrownAgainAndAtTheSideStaysIn) {
    const Leaving& l = GetParam();
    GameRun run;
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    const float side = l.right ? Area().Right() : Area().Left();
    const float x = l.right ? side - l.inside : side + l.inside;
    Place(trash, x, 1, l.velocityX, 0);
    run.Run("frames 1");
    const engine::Vector3 at = PositionOf(trash);
    if (l.leaves) {
        ASSERT_TRUE(at.x == Area().Left() || at.x == Area().Right()) << at.x;
        EXPECT_EQ(trash.velocityX > 0, at.x == Area().Left());
        EXPECT_GE(std::abs(trash.velocityX), Trash::velMin);
    } else {
        EXPECT_EQ(at.x, x);
        EXPECT_EQ(trash.velocityX, l.velocityX);
    }
    EXPECT_TRUE(trash.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Sides, TrashLeaving,
                         testing::Values(Leaving{"OutAtTheRight", true, 0.01f, 6, true},
                                         Leaving{"OutAtTheLeft", false, 0.01f, -6, true},
                                         Leaving{"ExactlyAtTheRight", true, 0, 0, false},
                                         Leaving{"ExactlyAtTheLeft", false, 0, 0, false}),
                         testsupport::CaseName{});

struct Tap {
    const char* name;
    driver::InputKind input;
    const char* script;          // the taps
    engine::Vector2 at;          // where the tap lands, world units
    std::vector<float> offsets;  // x, y of each placed item from `at`
    std::vector<bool> hit;       // whether each of them is hit
    float rate;                  // winningRate after the taps (0.5 before)
};

void PrintTo(const Tap& t, std::ostream* out) {
    *out << t.name;
}

class TrashTap : public testing::TestWithParam<Tap> {};

// A tap on a touchable item pulls the arms back twice as far as the tap pushed them; the item
// drops where it was hit and plays its hit.
TEST_P(TrashTap, CostsTwoPushesOnTopOfTheTapsOwn) {
    const Tap& t = GetParam();
    GameRun run({.input = t.input});
    PlayRound(run, 3);
    run.Run("frames 1");
    const std::vector<Trash*> items = Items();
    ASSERT_GE(items.size(), t.hit.size());
    // Standing still keeps them where they are put; a paused item can still be hit.
    Area().Pause(true);
    for (Trash* trash : items) {
        Place(*trash, Area().Left(), Area().Top(), 3, -2);
    }
    for (std::size_t i = 0; i < t.hit.size(); ++i) {
        Place(*items[i], t.at.x + t.offsets[2 * i], t.at.y + t.offsets[2 * i + 1], 3, -2);
    }
    run.core().winningRate = 0.5f;
    run.Run(t.script);
    EXPECT_NEAR(run.core().winningRate, t.rate, 1e-6);
    for (std::size_t i = 0; i < t.hit.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const Trash& trash = *items[i];
        EXPECT_EQ(trash.isTouchable, !t.hit[i]);
        EXPECT_EQ(InState(trash, "Touch"), t.hit[i]);
        EXPECT_EQ(trash.velocityX, t.hit[i] ? 0 : 3);
        EXPECT_EQ(trash.velocityY, t.hit[i] ? 0 : -2);
    }
}

constexpr auto kTouch = driver::InputKind::Touch;
constexpr auto kMouse = driver::InputKind::Mouse;
constexpr engine::Vector2 kCentre{0, 0};               // the pixel (540, 960)
constexpr engine::Vector2 kLowRight{1.40625f, -2.5f};  // the pixel (810, 480)

INSTANTIATE_TEST_SUITE_P(
    Taps, TrashTap,
    testing::Values(
        Tap{"OnTheItem", kTouch, "tap 540 960", kCentre, {0, 0}, {true}, 0.49f},
        Tap{"JustInsideTheRadius", kTouch, "tap 540 960", kCentre, {0.69f, 0}, {true}, 0.49f},
        Tap{"ExactlyAtTheRadius", kTouch, "tap 540 960", kCentre, {0.7f, 0}, {false}, 0.51f},
        Tap{"BelowWithinTheRadius", kTouch, "tap 540 960", kCentre, {0, -0.69f}, {true}, 0.49f},
        Tap{"DiagonalInside", kTouch, "tap 540 960", kCentre, {0.49f, -0.49f}, {true}, 0.49f},
        Tap{"DiagonalOutside", kTouch, "tap 540 960", kCentre, {-0.5f, 0.5f}, {false}, 0.51f},
        Tap{"OffCentre", kTouch, "tap 810 480", kLowRight, {0.3f, 0.3f}, {true}, 0.49f},
        // Where the tap would be with the screen's y counted from the top.
        Tap{"OffCentreMirroredMiss", kTouch, "tap 810 480", kLowRight, {0, 5}, {false}, 0.51f},
        Tap{"TwoOverlappingBothHit",
            kTouch,
            "tap 540 960",
            kCentre,
            {0.2f, 0, -0.2f, 0},
            {true, true},
            0.47f},
        Tap{"OneOfTwo", kTouch, "tap 540 960", kCentre, {0.2f, 0, 1.2f, 0}, {true, false}, 0.49f},
        Tap{"HitItemIsNotHitAgain",
            kTouch,
            "tap 540 960\ntap 540 960",
            kCentre,
            {0, 0},
            {true},
            0.50f},
        Tap{"ByMouse", kMouse, "click 810 480", kLowRight, {0, 0.5f}, {true}, 0.49f},
        Tap{"ByMouseMiss", kMouse, "click 810 480", kLowRight, {0, 0.8f}, {false}, 0.51f}),
    testsupport::CaseName{});

// The hit plays out, the item drops straight down meanwhile, and once hidden it is thrown again.
TEST(TrashTap, HitLeadsIntoInvisibleAndAFreshThrow) {
    GameRun run;
    PlayRound(run, 3);
    Trash& trash = OnlyFlier(run);
    Place(trash, 0, 0, 4, 0);
    run.Run("tap 540 960");
    ASSERT_TRUE(InState(trash, "Touch"));
    const float x = PositionOf(trash).x;
    int frames = 0;
    while (!trash.isTouchable && frames < 120) {
        EXPECT_EQ(PositionOf(trash).x, x);
        run.Run("frames 1");
        ++frames;
    }
    EXPECT_TRUE(trash.isTouchable);
    EXPECT_GT(frames, 10);  // the hit is seen
    EXPECT_LT(frames, 60);  // and over within a second
    const engine::Vector3 at = PositionOf(trash);
    EXPECT_TRUE(at.x == Area().Left() || at.x == Area().Right()) << at.x;
    EXPECT_GE(std::abs(trash.velocityX), Trash::velMin);
    run.Run("frames 1");
    EXPECT_TRUE(InState(trash, "Visible"));
    for (const std::string& line : run.TakeLines()) {
        EXPECT_FALSE(line.starts_with("LOG WARNING") || line.starts_with("LOG ERROR")) << line;
    }
}

struct Snapshot {
    engine::Vector3 at;
    float vx, vy, spin;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::vector<Snapshot> Snap() {
    std::vector<Snapshot> all;
    for (const Trash* trash : Items()) {
        all.push_back({PositionOf(*trash), trash->velocityX, trash->velocityY, SpinOf(*trash)});
    }
    return all;
}

// Through the round banner and through the game's pause nothing flies; an item whose hit ended
// during the pause is thrown on the first frame after it.
TEST(TrashPause, ItemsStandStillBeforeTheRoundAndWhileTheGameIsPaused) {
    GameRun run;
    run.Run("set UnlockedMode 4\nuntil InLobby 10\nset CurrentMode 3\ncall ButtonStartGame");
    run.Run("until Ready 5\nframes 2");
    ASSERT_EQ(Items().size(), 2u);
    const std::vector<Snapshot> atReady = Snap();
    for (const Trash* trash : Items()) {
        EXPECT_TRUE(trash->isPausing);
    }
    run.Run("until Playing 10");
    EXPECT_EQ(Snap(), atReady);
    run.Run("frames 1");
    EXPECT_NE(Snap(), atReady);

    run.core()._enemy.Power = 0;
    Trash& hit = *Items().front();
    Place(hit, 0, 0, 4, 0);
    run.Run("tap 540 960\ncall ButtonPauseWindow");
    ASSERT_EQ(run.core().gameState, game::GameState::Pausing);
    const std::vector<Snapshot> atPause = Snap();
    run.Run("seconds 1.5");
    EXPECT_EQ(Snap(), atPause);
    EXPECT_TRUE(InState(hit, "Invisible"));
    EXPECT_FALSE(hit.isTouchable);
    run.Run("call ButtonPauseContinue\nframes 1");
    ASSERT_EQ(run.core().gameState, game::GameState::Playing);
    EXPECT_TRUE(hit.isTouchable);
    EXPECT_GE(std::abs(hit.velocityX), Trash::velMin);
}

// Made and let go at once, before their first frame: each item's own set-up pauses it again.
TEST(TrashPause, NewItemsWaitForTheAreaEvenWhenLetGoBeforeTheirFirstFrame) {
    GameRun run;
    PlayRound(run, 3);
    Area().Create(3);
    Area().Pause(false);
    run.Run("frames 1");
    const std::vector<Snapshot> made = Snap();
    ASSERT_EQ(made.size(), 3u);
    run.Run("frames 10");
    EXPECT_EQ(Snap(), made);
    Area().Pause(false);
    run.Run("frames 1");
    EXPECT_NE(Snap(), made);
}

}  // namespace
}  // namespace gametest
