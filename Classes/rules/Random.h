#pragma once

#include <cstdint>

/// The seeded generator of the rules: the same seed gives the same numbers on every machine.
///
/// A multiplicative generator (multiplier 440706, modulus 2147483563) whose state is never 0. Drawing
/// is const because owners hand their generators around by const reference and still advance them.
class Random
{
public:
    static constexpr std::uint32_t kMultiplier = 440706;
    static constexpr std::uint32_t kModulus = 2147483563u;

    /// Seeds from the calendar time.
    Random();
    virtual ~Random() = default;
    Random(const Random&) = default;
    Random& operator=(const Random&) = default;

    /// The state becomes `seed`, or 1 for a seed of 0.
    void setSeed(std::uint32_t seed) { m_nSeed = seed == 0 ? 1 : seed; }
    std::uint32_t getSeed() const { return m_nSeed; }

    /// Advances once and returns the new state.
    std::uint32_t get() const
    {
        advance();
        return m_nSeed;
    }

    /// An integer in [a, b); a range shorter than 2 gives a without drawing.
    int getInt(int a, int b) const;

private:
    void advance() const;

    mutable std::uint32_t m_nSeed = 1;
};
