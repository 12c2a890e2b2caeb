#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {

class FrameBuffer;
class Sprite;
class Texture2D;

/// A node that holds a picture drawn at run time: draw nodes into it between `begin()` and `end()`, and show it
/// through its sprite (a child, flipped so that the picture stands upright). What was drawn is read back at
/// `end()`, so the picture comes back after a lost context.
class RenderTexture : public Node
{
public:
    /// A picture of that size in points (pixels: points × content scale); null when it cannot be made.
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);
    RenderTexture();
    ~RenderTexture() override;

    /// Sends drawing into the picture until `end()`.
    void begin();
    /// `begin()`, then clears to a colour (0 to 1 a channel).
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    /// Draws a node and its subtree into the picture, placed by its own transform (not its parents').
    void visitNode(Node* node);
    void end();

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const;
    /// Off for a picture that is redrawn every frame: then nothing is read back.
    void setKeepsContentForReload(bool keep) { m_keepContent = keep; }

private:
    std::unique_ptr<FrameBuffer> m_frameBuffer;
    RefPtr<Sprite> m_sprite;
    Size m_points;
    bool m_keepContent = true;
    bool m_drawing = false;
};

} // namespace engine
