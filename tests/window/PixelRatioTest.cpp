#include "Platform/Web/PixelRatio.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double kDisplayFrame = 1000.0 / 60;

// Frames whose length depends on the ratio they are drawn at, for `seconds` of play; counts the
// raises and the lowest and highest ratio drawn at.
struct Played {
    int raises = 0;
    int lowerings = 0;
    double lowest = 99;
    double highest = 0;
};

Played Play(web::PixelRatio& ratio, double device, double seconds,
            const std::function<double(double)>& frameAt) {
    Played played;
    for (double at = 0; at < seconds * 1000;) {
        const double before = ratio.ratio();
        const double frame = frameAt(before);
        at += frame;
        if (ratio.Frame(frame, device)) {
            (ratio.ratio() > before ? played.raises : played.lowerings) += 1;
        }
        played.lowest = std::min(played.lowest, ratio.ratio());
        played.highest = std::max(played.highest, ratio.ratio());
    }
    return played;
}

TEST(PixelRatioTest, KeepsTheDevicesRatioWhileFramesKeepUp) {
    web::PixelRatio ratio;
    const Played played = Play(ratio, 3, 30, [](double) { return kDisplayFrame; });
    EXPECT_EQ(ratio.ratio(), 3);
    EXPECT_EQ(played.lowerings, 0);
}

TEST(PixelRatioTest, StepsDownHalfAPixelAtATimeToOneWhereFramesStayLong) {
    web::PixelRatio ratio;
    Play(ratio, 3, 1.6, [](double) { return 40.0; });
    EXPECT_EQ(ratio.ratio(), 2.5);  // within two seconds of slow frames
    const Played played = Play(ratio, 3, 30, [](double) { return 40.0; });
    EXPECT_EQ(ratio.ratio(), 1);
    EXPECT_EQ(played.lowerings, 3);
}

// A device that keeps up at 2 and not at 2.5: the ratio settles at 2, and the tries at 2.5 grow
// rarer instead of flapping.
TEST(PixelRatioTest, SettlesWhereTheDeviceKeepsUpAndTriesHigherEverMoreRarely) {
    web::PixelRatio ratio;
    const auto frameAt = [](double at) { return at > 2 ? 40.0 : kDisplayFrame; };
    Play(ratio, 3, 10, frameAt);
    EXPECT_EQ(ratio.ratio(), 2);
    const Played played = Play(ratio, 3, 120, frameAt);
    EXPECT_GE(played.lowest, 2);
    EXPECT_LE(played.highest, 2.5);
    EXPECT_GE(played.raises, 2);
    EXPECT_LE(played.raises, 5);  // after 4, 8, 16, 32 and 64 s of short frames at most
}

TEST(PixelRatioTest, RaisesAgainWhenFramesAreShortForAWhile) {
    web::PixelRatio ratio;
    Play(ratio, 3, 30, [](double) { return 40.0; });
    ASSERT_EQ(ratio.ratio(), 1);
    Play(ratio, 3, 3, [](double) { return kDisplayFrame; });
    EXPECT_EQ(ratio.ratio(), 1);  // not at once
    Play(ratio, 3, 30, [](double) { return kDisplayFrame; });
    EXPECT_EQ(ratio.ratio(), 3);
}

TEST(PixelRatioTest, ANewScreenStartsAtItsOwnRatioAndAPauseIsNoLongFrame) {
    web::PixelRatio ratio;
    Play(ratio, 3, 30, [](double) { return 40.0; });
    ASSERT_EQ(ratio.ratio(), 1);
    EXPECT_TRUE(ratio.Frame(kDisplayFrame, 2));
    EXPECT_EQ(ratio.ratio(), 2);
    Play(ratio, 2, 2, [](double) { return kDisplayFrame; });
    for (int hidden = 0; hidden < 2; ++hidden) {  // hidden twice, seconds at a time
        ratio.Pause();
        EXPECT_FALSE(ratio.Frame(5000, 2));
    }
    Play(ratio, 2, 0.6, [](double) { return kDisplayFrame; });
    EXPECT_EQ(ratio.ratio(), 2);
}

}  // namespace
