// The bot's thumb: its mean rate, its unevenness, its limits and its seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "balance/TapBot.h"

namespace balance {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::int64_t> TapFrames(double rate, std::uint64_t seed, int taps) {
    TapBot thumb(rate, seed);
    std::vector<std::int64_t> frames;
    for (int i = 0; i < taps; ++i) {
        frames.push_back(thumb.NextTapFrame(kFrame));
    }
    return frames;
}

TEST(TapBot, KeepsItsMeanRateWithIntervalsThatVaryWithinBounds) {
    for (const double rate : {2.0, 4.5, 8.0, 12.0}) {
        SCOPED_TRACE(rate);
        constexpr int kTaps = 2000;
        const auto frames = TapFrames(rate, 5, kTaps);
        const double seconds = static_cast<double>(frames.back()) * kFrame;
        EXPECT_NEAR(kTaps / seconds, rate, rate * 0.03);

        const double mean = 60.0 / rate;  // frames between two taps
        std::set<std::int64_t> gaps;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const std::int64_t gap = frames[i] - frames[i - 1];
            gaps.insert(gap);
            // 60 % either way at most, and a frame of rounding.
            EXPECT_GE(static_cast<double>(gap), 0.4 * mean - 1);
            EXPECT_LE(static_cast<double>(gap), 1.6 * mean + 1);
        }
        EXPECT_GE(gaps.size(), 3u) << "a thumb is never a metronome";
    }
}

TEST(TapBot, TwoTapsAreAtLeastTwoFramesApart) {
    // 40 taps a second asks for 1.5 frames a tap: down and up need two.
    const auto frames = TapFrames(40, 9, 500);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 2);
    }
    EXPECT_GE(frames.front(), 0);
}

TEST(TapBot, TheSeedDecidesTheRhythm) {
    EXPECT_EQ(TapFrames(6, 3, 200), TapFrames(6, 3, 200));
    EXPECT_NE(TapFrames(6, 3, 200), TapFrames(6, 4, 200));
}

TEST(TapBot, AfterATapOutOfRhythmTheNextComesAnIntervalLater) {
    // At 4 taps a second (15 frames), a tap at frame 100 for a fist: the next is 15 frames on,
    // give or take the thumb's unevenness, never sooner than two frames.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TapBot thumb(4, seed);
        thumb.NextTapFrame(kFrame);
        thumb.TappedAt(100, kFrame);
        const std::int64_t next = thumb.NextTapFrame(kFrame);
        EXPECT_GE(next, 100 + 6);
        EXPECT_LE(next, 100 + 24);
        EXPECT_GT(thumb.NextTapFrame(kFrame), next);
    }
    TapBot fast(40, 1);
    fast.TappedAt(50, kFrame);
    EXPECT_GE(fast.NextTapFrame(kFrame), 52);
}

}  // namespace
}  // namespace balance
