#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Scales the node to the given scales, from its scales when the action starts.
class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

/// Multiplies the node's scales by the given factors.
class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float m_byX = 1, m_byY = 1;
};

/// Turns the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval
{
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_delta = 0;
    float m_start = 0;
};

/// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public RotateBy
{
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    float m_end = 0;
};

/// Waits.
class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

} // namespace engine
