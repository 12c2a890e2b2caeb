#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The wall clock the game reads: whole seconds since 1970 (UTC). It is the system clock unless a test pins it,
/// so that seeds taken from the time, the weekly ranking week and the heart refill come out the same every run.
/// (The frame clock is the host's: it hands each frame's time to the Director.)
std::int64_t wallClockSeconds();

/// Replaces the source of the wall clock; an empty function brings the system clock back.
void setWallClock(std::function<std::int64_t()> source);

} // namespace engine
