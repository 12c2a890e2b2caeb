#include "engine/actions/ProgressActions.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return engine::create<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent)
{
    m_from = fromPercent;
    m_to = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float duration, float percent)
{
    auto* action = new ProgressTo();
    action->init(duration, 0, percent);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        m_from = timer->getPercentage();
}

} // namespace engine
