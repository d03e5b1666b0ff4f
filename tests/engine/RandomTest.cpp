/*
 * Draws long runs of numbers from engine::Random with fixed seeds, so a failure repeats on the
 * next run. The tests check that values stay within their bounds and also that they spread over
 * the whole range, which a generator stuck on one value would not do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Engine/Random.h"

namespace enginetest {
namespace {

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float value = a.Value();
        EXPECT_EQ(value, b.Value());
        // Two seeds may still agree on a draw by chance, so up to nine equal values in a hundred
        // are tolerated.
        differences += value != c.Value() ? 1 : 0;
    }
    EXPECT_GT(differences, 90);
}

TEST(RandomTest, FloatRangeStaysInside) {
    engine::Random random(9);
    struct Case {
        float min;
        float max;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.9f, 1.2f}, Case{-3.0f, 0.1f}, Case{0.2f, 0.2f}}) {
        // Each extreme starts at the opposite end, so the first draw inside the range replaces it.
        // The range from 0.2 to 0.2 leaves no slack: all its draws must be exactly 0.2.
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 100000; ++i) {
            const float value = random.Range(c.min, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_GE(lowest, c.min);
        EXPECT_LE(highest, c.max);
    }
}

// The ends come from drawing exactly 0 or 1, one chance in 2^24 each: 2^27 draws are plenty.
TEST(RandomTest, FloatRangeReachesBothEnds) {
    engine::Random random(5);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < (1 << 27) && !(sawMin && sawMax); ++i) {
        const float value = random.Range(0.9f, 1.2f);
        sawMin |= value == 0.9f;
        sawMax |= value == 1.2f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, IntRangeCoversMinToMaxMinusOne) {
    engine::Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range has no value to pick from and gives back min.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(RandomTest, InsideUnitSphereStaysInTheBallAndFillsIt) {
    engine::Random random(11);
    float largest = 0;
    for (int i = 0; i < 10000; ++i) {
        const engine::Vector3 p = random.InsideUnitSphere();
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        ASSERT_LE(squared, 1.0f);
        largest = std::max(largest, squared);
    }
    // A squared length of 0.95 is a radius of about 0.975. With an even spread some 7 percent of
    // the points lie beyond it, about 740 of the 10000.
    EXPECT_GT(largest, 0.95f);
}

}  // namespace
}  // namespace enginetest
