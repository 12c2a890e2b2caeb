/*
 * Moves a node in a straight line; MoveTo is a MoveBy whose delta is worked out at the start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return engine::create<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    // Counts from the start position, not the current one, so rounding does not add up and
    // position changes made elsewhere meanwhile are overwritten.
    if (m_target)
        m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return engine::create<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Needs m_start from the base call: from (10, 0) to (30, 0) the delta is (20, 0).
    m_delta = m_end - m_start;
}

} // namespace engine
