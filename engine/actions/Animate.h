#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

/// Shows the frames of an animation on a sprite, each for its share of the time, over all its loops.
class Animate : public ActionInterval
{
public:
    Animate();
    ~Animate() override;
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_original;
    int m_shown = -1;
};

} // namespace engine
