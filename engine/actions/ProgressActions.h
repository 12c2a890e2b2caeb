#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Moves a progress timer's percentage from where it is to a value.
class ProgressTo : public ActionInterval
{
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_from = 0;
    float m_to = 100;
};

} // namespace engine
