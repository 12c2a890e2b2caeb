#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

/// A GL framebuffer that draws into a texture. It is rebuilt with its texture on a new context.
class FrameBuffer
{
public:
    explicit FrameBuffer(Texture2D* texture);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    unsigned getName() const { return m_name; }
    Texture2D* getTexture() const { return m_texture.get(); }
    /// Makes the GL framebuffer again (after the texture has been rebuilt).
    void reload();
    static void reloadAll();

private:
    RefPtr<Texture2D> m_texture;
    unsigned m_name = 0;
};

} // namespace engine
