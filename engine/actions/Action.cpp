/*
 * Gives actions their shared timing: an interval turns elapsed seconds into a fraction for update,
 * while an instant action calls update(1) on a single step per start.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const
{
    return true;
}

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    // The frame's dt is dropped on the first step: with a duration of 2, steps of 0.5 give t = 0,
    // 0.25, 0.5.
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const float t = m_duration > 0 ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    update(t);
}

bool ActionInterval::isDone() const
{
    // The first-tick test keeps an action of duration 0 from counting as done before it has
    // stepped.
    return !m_firstTick && m_elapsed >= m_duration;
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    if (m_done)
        return;
    m_done = true;
    update(1);
}

} // namespace engine
