#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace engine {

/// Runs actions one after the other. A long frame skips no call: every action that the frame passes over is
/// started, finished (t = 1) and stopped in order.
class Sequence : public ActionInterval
{
public:
    /// Null when an action is missing.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A> static Sequence* create(FiniteTimeAction* first, A*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    void finishCurrent();

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_ends; // end time of each action
    std::size_t m_current = 0;
    bool m_started = false;
};

/// Runs actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval
{
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A> static Spawn* create(FiniteTimeAction* first, A*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace engine
