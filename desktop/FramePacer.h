#pragma once

#include <chrono>

namespace desktop {

/// Holds the loop to a frame rate without spinning: after each frame it sleeps to the next frame deadline, which
/// costs nothing when vsync already held the swap back, and catches up when vsync is off or not honoured. A loop
/// that fell more than a frame behind starts counting again from now rather than rushing.
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60.0);
    /// Sleeps until the next frame is due; returns the seconds since the previous frame began.
    float waitForNextFrame();
    /// Starts counting again (after the loop stood still in the background).
    void restart();

private:
    Clock::duration m_interval;
    Clock::time_point m_deadline;
    Clock::time_point m_last;
};

} // namespace desktop
