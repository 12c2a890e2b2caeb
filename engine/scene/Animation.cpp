/*
 * Turns lists of sprite frames into animations that hold a reference to each frame, and keeps
 * animations by name in one shared cache. Frames come in as pointers or as names looked up in the
 * frame cache, and null ones are dropped, so the duration counts only real frames.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Animation::Animation() = default;
Animation::~Animation() = default;

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    return engine::create<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit, unsigned loops)
{
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : names) {
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        // One missing name gives up the whole animation, so a caller never gets a shortened one.
        if (!frame) {
            logError("animation: no frame %s", name.c_str());
            return nullptr;
        }
        frames.push_back(frame);
    }
    return create(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    for (SpriteFrame* frame : frames)
        if (frame)
            m_frames.emplace_back(frame);
    m_delay = delayPerUnit;
    // A count of 0 is stored as 1, while 3 stays 3.
    m_loops = loops == 0 ? 1 : loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame)
        m_frames.emplace_back(frame);
}

AnimationCache& AnimationCache::instance()
{
    static auto* cache = new AnimationCache(); // never destroyed, like the other caches
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A name already in use has its animation replaced.
    m_animations[name].reset(animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

} // namespace engine
