#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

/// Shows part of a sprite as a bar: `percentage` (0 to 100) of it, growing from the midpoint along the axes whose
/// bar change rate is 1 (an axis with rate 0 is always shown whole). Midpoint (0, y) with rate (1, 0) fills from the
/// left. Only the bar type exists. The picture keeps the sprite's colour and opacity (times the timer's own).
class ProgressTimer : public Node
{
public:
    ProgressTimer();
    ~ProgressTimer() override;
    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setPercentage(float percent);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    void setBarChangeRate(const Vec2& rate) { m_rate = rate; }
    Sprite* getSprite() const { return m_sprite.get(); }
    /// The shown part, in the node's points.
    Rect getShownRect() const;

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    RefPtr<Sprite> m_sprite;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
};

} // namespace engine
