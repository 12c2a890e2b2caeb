#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Moves a progress timer's percentage from one value to another (from where it is, for ProgressTo).
class ProgressFromTo : public ActionInterval
{
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void update(float t) override;

protected:
    float m_from = 0;
    float m_to = 100;
};

class ProgressTo : public ProgressFromTo
{
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
};

} // namespace engine
