#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an action a number of times; a long frame makes every pass it covers.
class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_done = 0;
    bool m_innerRunning = false;
};

/// Runs an interval action again and again until it is stopped.
class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
