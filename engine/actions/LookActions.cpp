/*
 * Fades opacity in a straight line between two values kept as floats and rounded when set; FadeIn
 * and FadeOut reuse FadeTo with fixed ends.
 */
#include "engine/actions/LookActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t channel(float v)
{
    // Clamped before narrowing, as an eased fraction can pass 1: from 0 to 255, t = 1.25 gives
    // 319, which is set as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return engine::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target)
        m_target->setOpacity(channel(m_from + (m_to - m_from) * t));
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->init(duration, 255);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // Replaces the start value that the base call has just read from the node, so it must follow
    // that call.
    m_from = 0;
    m_to = 255;
    // Set at once, so the old opacity does not show before the first step.
    target->setOpacity(0);
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->init(duration, 0);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    m_from = 255;
    m_to = 0;
    target->setOpacity(255);
}

} // namespace engine
