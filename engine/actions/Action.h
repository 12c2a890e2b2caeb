#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something a node does over time, run by the ActionManager while the node is in a running scene.
/// `update(t)` gets the elapsed fraction, 0 to 1.
class Action : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is stopped.
    virtual void stop();
    /// Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;

private:
    int m_tag = kInvalidTag;
};

/// An action of a fixed duration in seconds.
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0;
};

/// An action spread over its duration. Its first step shows the start (t = 0); a duration of 0 or less ends at
/// the first step (t = 1).
class ActionInterval : public FiniteTimeAction
{
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

/// An action that happens at once.
class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done = false;
};

} // namespace engine
