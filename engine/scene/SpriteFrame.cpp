/*
 * Pairs a texture with a rectangle and holds the texture while the frame lives.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPoints)
{
    return engine::create<SpriteFrame>(texture, rectInPoints);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPoints)
{
    if (!texture)
        return false;
    m_texture.reset(texture);
    // Stored as given, so fitting it to the texture is the caller's job.
    m_rect = rectInPoints;
    return true;
}

} // namespace engine
