/*
 * Plays an animation's frames on a sprite. Starting remembers the frame then shown, update picks a
 * frame from the fraction, and stop puts the remembered one back if the animation asks for it. On
 * a node that is not a sprite it takes its time and changes nothing.
 */
#include "engine/actions/Animate.h"

#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace engine {

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation)
{
    return engine::create<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    // At least one frame is required, as update relies on count - 1 being a valid index.
    if (!animation || animation->getFrames().empty())
        return false;
    m_animation.reset(animation);
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original.reset(sprite ? sprite->getSpriteFrame() : nullptr);
    m_shown = -1;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite)
        return;
    const auto& frames = m_animation->getFrames();
    const int count = static_cast<int>(frames.size());
    const float loops = static_cast<float>(m_animation->getLoops());
    float pass = t * loops;
    pass -= static_cast<float>(static_cast<int>(pass));
    // With 4 frames and 2 loops, t = 0.7 gives 1.4 passes, cut to 0.4, so index 1. At t = 1 the
    // cut would leave 0 and show the first frame, so the last is chosen outright.
    int index = t >= 1.0f ? count - 1 : std::min(static_cast<int>(pass * static_cast<float>(count)), count - 1);
    if (index != m_shown) {
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
        m_shown = index;
    }
}

void Animate::stop()
{
    // Runs before the base stop, which clears the target.
    if (m_animation->getRestoreOriginalFrame() && m_original)
        if (auto* sprite = dynamic_cast<Sprite*>(m_target))
            sprite->setSpriteFrame(m_original.get());
    ActionInterval::stop();
}

} // namespace engine
