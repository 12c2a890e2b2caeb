#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

/// Moves the node by a vector over the duration.
class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta{0, 0};
    Vec2 m_start{0, 0};
};

/// Moves the node to a position over the duration, from where it is when the action starts.
class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end{0, 0};
};

} // namespace engine
