#include "Classes/rules/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(std::uint32_t seed, int n)
{
    Random r;
    r.setSeed(seed);
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(r.getInt(0, 100));
    return out;
}

TEST(Random, KnownSequences)
{
    EXPECT_EQ(draws(1, 10), (std::vector<int>{6, 16, 29, 98, 53, 38, 73, 22, 80, 0}));
    EXPECT_EQ(draws(12345, 5), (std::vector<int>{74, 57, 6, 93, 14}));
    Random r;
    r.setSeed(1);
    EXPECT_EQ(r.get(), 440706u);
}

TEST(Random, SeedZeroIsOneAndShortRangesDrawNothing)
{
    Random r;
    r.setSeed(0);
    EXPECT_EQ(r.getSeed(), 1u);
    r.setSeed(77);
    EXPECT_EQ(r.getInt(3, 4), 3);
    EXPECT_EQ(r.getInt(5, 2), 5);
    EXPECT_EQ(r.getInt(9, 9), 9);
    EXPECT_EQ(r.getSeed(), 77u);
}

TEST(Random, StatesThatLeadNowhereRestartFromOne)
{
    // 399791915 maps to itself, and a state whose product wraps to a multiple of the modulus gives 0:
    // either would repeat one number for ever.
    Random fixed;
    fixed.setSeed(399791915);
    EXPECT_EQ(fixed.get(), 1u);
    EXPECT_EQ(fixed.get(), 440706u);

    // 2^31 times the even multiplier wraps to 0 at 32 bits.
    Random zero;
    zero.setSeed(0x80000000u);
    EXPECT_EQ(zero.get(), 1u);

    // Every other state advances as before.
    Random plain;
    plain.setSeed(12345);
    EXPECT_EQ(plain.get(), (12345u * Random::kMultiplier) % Random::kModulus);
}

TEST(Random, DrawAboveTheLimitIsDrawnAgain)
{
    // For getInt(0, 100) the limit is 2147483500; state 57460364 advances to 2147483501, just above it,
    // which is drawn again.
    const std::uint32_t above = 2147483501u;
    Random r;
    r.setSeed(57460364);
    const int value = r.getInt(0, 100);
    const std::uint32_t redrawn = (above * Random::kMultiplier) % Random::kModulus;
    EXPECT_EQ(r.getSeed(), redrawn);
    EXPECT_EQ(value, static_cast<int>(redrawn % 100));
}

} // namespace
