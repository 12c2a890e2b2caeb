/*
 * Slides a progress timer's percentage in a straight line from the value read at the start; on
 * other nodes it takes its time and changes nothing.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    return engine::create<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent)
{
    m_to = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        m_from = timer->getPercentage();
}

void ProgressTo::update(float t)
{
    // From 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace engine
