/*
 * Plays groups of actions against one clock, either in a chain or side by side. Each update turns
 * the group's t into seconds, then into a t for each child that is due. A child's update may run
 * code that stops the whole group, so the loops test m_target again before each step. Both groups
 * hold references to their children and reset their progress in startWithTarget, so they can be
 * run again.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return engine::create<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float end = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logError("Sequence: an action is missing");
            return false;
        }
        // A negative duration counts as 0, so m_ends never decreases. Durations 1 and 2 give the
        // ends 1 and 3.
        end += std::max(action->getDuration(), 0.0f);
        m_actions.emplace_back(action);
        m_ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = false;
}

void Sequence::finishCurrent()
{
    // Holds its own reference so that the action survives whatever its final update sets off.
    RefPtr<FiniteTimeAction> action = m_actions[m_current];
    if (!m_started)
        action->startWithTarget(m_target);
    // The state moves on before update(1) runs. If that call stops this sequence, stop() then
    // finds no started action, and the action is stopped just below instead.
    m_started = false;
    ++m_current;
    action->update(1);
    action->stop();
}

void Sequence::update(float t)
{
    // At t = 1 the loop finishes whatever is left without comparing times, so rounding in now
    // cannot strand the last action.
    const float now = t * m_duration;
    // Finish every action whose end the clock has passed; a callback may stop this sequence (m_target is null).
    while (m_target && m_current < m_actions.size() && (t >= 1.0f || m_ends[m_current] <= now))
        finishCurrent();
    if (!m_target || m_current >= m_actions.size())
        return;
    FiniteTimeAction* action = m_actions[m_current].get();
    if (!m_started) {
        action->startWithTarget(m_target);
        m_started = true;
    }
    // With the ends 1 and 3, t = 0.5 gives now = 1.5, so the second action begins at 1 and gets
    // (1.5 - 1) / 2 = 0.25. An action of zero length does not reach this division, because the
    // loop above has already finished it.
    const float begin = m_ends[m_current] - action->getDuration();
    action->update(std::clamp((now - begin) / action->getDuration(), 0.0f, 1.0f));
}

void Sequence::stop()
{
    // Only the running action needs this: earlier ones were stopped by finishCurrent, and later
    // ones have not been started.
    if (m_started && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_started = false;
    ActionInterval::stop();
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return engine::create<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logError("Spawn: an action is missing");
            return false;
        }
        longest = std::max(longest, action->getDuration());
        m_actions.emplace_back(action);
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), false);
    for (auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::update(float t)
{
    const float now = t * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions[i].get();
        const float d = action->getDuration();
        // Children of 1 and 4 seconds at now = 2 get 1 and 0.5. A child without length goes
        // straight to 1, which also avoids dividing by zero.
        const float local = d > 0 ? std::min(now / d, 1.0f) : 1.0f;
        action->update(local);
        if (local >= 1.0f) {
            m_finished[i] = true;
            action->stop();
        }
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) {
            // Marked before the call, so a nested stop() passes over this action.
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    ActionInterval::stop();
}

} // namespace engine
