/*
 * Animates a node's scale and rotation by interpolating between a start value and an end value as
 * t runs from 0 to 1. The start is read from the node in startWithTarget, so that call must come
 * before update, and starting again measures from the node's state at that time. The relative
 * scale and the absolute rotation reuse the other variant's update and only recompute its end or
 * delta at start.
 */
#include "engine/actions/ScaleRotateActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (m_target)
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    // Built by hand because the inherited init has no place for the factors, which must outlive
    // the end scales that each start overwrites.
    auto* action = new ScaleBy();
    action->init(duration, scaleX, scaleY);
    action->m_byX = scaleX;
    action->m_byY = scaleY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The end depends on the start scale, so it is known only now: a node at scale 2 with factor
    // 1.5 ends at 3, and a second run ends at 4.5.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return engine::create<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    m_start = std::fmod(m_start, 360.0f);
    // The base start has just read m_start. From 350 to 10 the difference is -340, below -180, so
    // 360 is added and the node turns +20, ending at 370. A half turn of exactly 180 either way is
    // left as it is.
    m_delta = std::fmod(m_end - m_start, 360.0f);
    if (m_delta > 180)
        m_delta -= 360;
    if (m_delta < -180)
        m_delta += 360;
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return engine::create<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    m_delta = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (m_target)
        m_target->setRotation(m_start + m_delta * t);
}

DelayTime* DelayTime::create(float duration)
{
    return engine::create<DelayTime>(duration);
}

} // namespace engine
