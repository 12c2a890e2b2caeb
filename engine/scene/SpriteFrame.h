#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Texture2D;

/// A rectangle of a texture, in points, that a sprite can show. Sheet frames lie unrotated and untrimmed.
class SpriteFrame : public Ref
{
public:
    SpriteFrame();
    ~SpriteFrame() override;
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPoints);
    bool init(Texture2D* texture, const Rect& rectInPoints);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace engine
