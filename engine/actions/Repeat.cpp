/*
 * Repeats an inner action a set number of times or until stopped. Repeat turns its own fraction
 * into passes and calls the inner update directly, while RepeatForever steps the inner action and
 * restarts it when done. Both check the target before another pass, since a callback may have
 * stopped the repeat.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return engine::create<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return false;
    m_inner.reset(action);
    // A count of 0 still makes one pass.
    m_times = std::max(times, 1u);
    return initWithDuration(std::max(action->getDuration(), 0.0f) * static_cast<float>(m_times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_inner->startWithTarget(target);
    m_innerRunning = true;
}

void Repeat::update(float t)
{
    // With 3 passes, t = 0.8 gives 2.4: two passes are completed and the third is shown at 0.4.
    const float passes = t >= 1.0f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_target && m_done < m_times && static_cast<float>(m_done + 1) <= passes) {
        m_inner->update(1);
        m_inner->stop();
        // Keeps stop() from ending the inner action again after its last pass.
        m_innerRunning = false;
        ++m_done;
        if (m_target && m_done < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
    }
    if (m_target && m_done < m_times)
        m_inner->update(passes - static_cast<float>(m_done));
}

void Repeat::stop()
{
    if (m_innerRunning)
        m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return engine::create<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action)
        return false;
    m_inner.reset(action);
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    m_inner->step(dt);
    // Carry the time past the end of a pass into the next one; a pass of no length runs once a frame.
    while (m_target && m_inner->isDone()) {
        // Read before the restart, which sets the elapsed time to 0.
        const float over = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        if (!m_target)
            return;
        m_inner->startWithTarget(m_target);
        // An interval's first step ignores its time, so this one uses it up; with a duration of 1
        // and 1.3 elapsed, the next step then adds the full 0.3.
        m_inner->step(0);
        if (m_inner->getDuration() <= 0 || over <= 0)
            return;
        m_inner->step(over);
    }
}

void RepeatForever::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

} // namespace engine
