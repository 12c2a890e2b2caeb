/*
 * Sleeps to a deadline that moves on by one interval a frame, so a late wake-up shortens the next
 * wait.
 */
#include "desktop/FramePacer.h"

#include <thread>

namespace desktop {

FramePacer::FramePacer(double framesPerSecond)
    : m_interval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond)))
{
    restart();
}

void FramePacer::restart()
{
    m_last = Clock::now();
    m_deadline = m_last + m_interval;
}

// At 60 frames a second, waking 5 ms late leaves the next deadline about 11.7 ms away, not 16.7.
float FramePacer::waitForNextFrame()
{
    auto now = Clock::now();
    if (now < m_deadline) {
        std::this_thread::sleep_until(m_deadline);
        now = Clock::now();
    }
    // More than a frame late: no burst of frames to catch up.
    m_deadline = now > m_deadline + m_interval ? now + m_interval : m_deadline + m_interval;
    float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return dt;
}

} // namespace desktop
