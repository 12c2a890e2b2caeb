#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

/// A list of sprite frames shown one after another, each for `delayPerUnit` seconds.
class Animation : public Ref
{
public:
    Animation();
    ~Animation() override;
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    /// Frames by name from the frame cache; null (and one log line) when one is missing.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerUnit,
                                           unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    void addSpriteFrame(SpriteFrame* frame);
    unsigned getLoops() const { return m_loops; }
    /// Whether the sprite shows its first picture again when the animation ends (off by default: the last frame
    /// is kept).
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    /// One pass, in seconds.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

/// Animations kept by name for the screens that share them.
class AnimationCache
{
public:
    static AnimationCache& instance();
    void addAnimation(Animation* animation, const std::string& name);
    /// Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
