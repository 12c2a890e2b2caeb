#include "Classes/rules/Random.h"

#include <cstdint>
#include <ctime>

Random::Random()
{
    setSeed(static_cast<std::uint32_t>(std::time(nullptr)));
}

void Random::advance() const
{
    const std::uint32_t before = m_nSeed;
    m_nSeed = (m_nSeed * kMultiplier) % kModulus;
    // Two states lead nowhere: 0 stays 0 and 399791915 maps to itself. Either would make every draw
    // the same from then on, so the generator starts again from 1.
    if (m_nSeed == 0 || m_nSeed == before)
        m_nSeed = 1;
}

int Random::getInt(int a, int b) const
{
    const std::int64_t range = static_cast<std::int64_t>(b) - a;
    if (range < 2)
        return a;
    advance();
    const std::uint32_t r = static_cast<std::uint32_t>(range);
    const std::uint32_t limit = (kModulus / r) * r;
    while (m_nSeed > limit)
        advance();
    return a + static_cast<int>(m_nSeed % r);
}
