#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

#include <cmath>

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
    m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return engine::create<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    m_height = height;
    m_jumps = jumps > 0 ? jumps : 1;
    return MoveBy::init(duration, delta);
}

void JumpBy::update(float t)
{
    if (!m_target)
        return;
    const float hop = std::fmod(t * m_jumps, 1.0f);
    const float lift = t >= 1.0f ? 0.0f : m_height * 4 * hop * (1 - hop);
    m_target->setPosition(m_start + m_delta * t + Vec2(0, lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    action->m_end = position;
    action->init(duration, Vec2(0, 0), height, jumps);
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

} // namespace engine
