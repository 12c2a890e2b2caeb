#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <memory>

namespace engine {

class FrameBuffer;
class Node;
class Renderer;
class Texture2D;

/// A grid effect on a node: while the grid is active, the node and its children are drawn into the grid's texture
/// (the window's picture, in world points) and the texture is then drawn on a mesh that a grid action displaces.
/// The mesh spans the window: a grid of W by H cells has (W + 1) × (H + 1) vertices in window points.
class GridBase : public Ref
{
public:
    GridBase();
    ~GridBase() override;

    /// Uses the given texture (at least the window's size in pixels); `flipped` turns the picture upside down.
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);
    /// Makes its own texture of the window's size.
    bool initWithSize(const Size& gridSize);

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    const Size& getGridSize() const { return m_gridSize; }
    Texture2D* getTexture() const;

    /// Sends the node's drawing into the texture.
    void beforeDraw(Renderer& renderer);
    /// Back to the screen, then draws the mesh.
    void afterDraw(Renderer& renderer, Node& target, const Mat4& parent);
    /// Draws the textured mesh.
    virtual void blit(Renderer& renderer) = 0;
    /// Puts every vertex back at rest.
    virtual void reuse() = 0;

protected:
    virtual void calculateVertexPoints() = 0;

    Size m_gridSize;
    Vec2 m_step{0, 0};
    Size m_window;
    bool m_flipped = false;

private:
    std::unique_ptr<FrameBuffer> m_frameBuffer;
    bool m_active = false;
};

} // namespace engine
