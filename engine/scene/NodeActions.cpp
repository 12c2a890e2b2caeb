// The node's actions and timers: they go through the Director's action manager and scheduler, paused while the
// node is not running.
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
ActionManager& actions()
{
    // Looked up on each call rather than cached, so there is no stored pointer to go stale.
    return Director::instance().getActionManager();
}
} // namespace

// Actions and timers ----------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    // A null action is not added and comes straight back as null.
    if (action)
        actions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    actions().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag)
{
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval, unsigned times, float delay)
{
    // The node and the key together name the timer, and unschedule passes the same pair to find
    // it.
    scheduler().schedule(this, key, std::move(callback), interval, times, delay, !m_running);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay)
{
    // Interval 0 with a count of 1 leaves the delay alone to decide when the single call comes.
    schedule(std::move(callback), key, 0, 1, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(this, key);
}

void Node::scheduleUpdate(int priority)
{
    // The lambda holds a bare `this` and does not retain the node, so the entry must be gone
    // before the node is destroyed.
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !m_running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllTimers()
{
    // Goes by the node alone, so no keys are needed.
    scheduler().unscheduleAllForTarget(this);
}

void Node::update(float) {}

} // namespace engine
