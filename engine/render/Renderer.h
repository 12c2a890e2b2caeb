#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

/// One corner of a textured quad, in world points; the colour is already premultiplied.
struct QuadVertex
{
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

/// Where drawing goes: a framebuffer, its viewport in pixels, the projection from world points, and the
/// points-to-pixels mapping that scissor rectangles use.
struct RenderTarget
{
    unsigned framebuffer = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Mat4 projection{1.0f};
    Vec2 pixelOrigin{0, 0};
    Vec2 pixelsPerPoint{1, 1};
};

/// Collects quads and sends consecutive ones with the same texture and blend function as one indexed draw, so
/// batching needs no batch node. Anything that draws with GL itself calls `flush()` first and counts its draw
/// calls with `addDrawCalls`. Also keeps the render-target stack and the nested scissor rectangles. Its buffers
/// are reused from frame to frame: a steady frame allocates nothing.
class Renderer
{
public:
    enum class Shader
    {
        TextureColor, ///< texture × vertex colour
        Color,        ///< vertex colour alone
    };

    Renderer();
    ~Renderer();

    void beginFrame(const RenderTarget& target);
    void endFrame();

    /// Corners in the order lower left, lower right, upper left, upper right.
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const QuadVertex corners[4]);
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const QuadVertex* corners, std::size_t quads);
    void flush();

    void pushTarget(const RenderTarget& target);
    void popTarget();
    /// The current target (only while drawing).
    const RenderTarget& getTarget() const { return m_targets.back(); }

    /// Intersects the scissor with a rectangle in world points until the matching pop.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    /// Whether a scissor is on, for drawing that clears its whole target.
    bool isScissorEnabled() const;

    /// Uses a built-in program with the projection set as its matrix; the caller may set another.
    GLProgram& useShader(Shader shader);
    void addDrawCalls(unsigned count) { m_drawCalls += count; }
    unsigned getDrawCalls() const { return m_drawCalls; }

    /// Builds the programs again on a new context and forgets all cached GL state.
    void reload();
    /// With GL off, quads are batched and draws counted but nothing reaches GL: for measuring the engine's own
    /// share of a frame.
    void setGLEnabled(bool enabled) { m_gl = enabled; }
    bool isGLEnabled() const { return m_gl; }

private:
    GLProgram& getShader(Shader shader);
    void applyTarget(const RenderTarget& target);
    void applyScissor();

    std::unique_ptr<GLProgram> m_textureColor;
    std::unique_ptr<GLProgram> m_color;
    std::vector<QuadVertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
    std::vector<RenderTarget> m_targets;
    struct SavedScissor
    {
        Rect rect;
        bool enabled;
    };
    std::vector<SavedScissor> m_scissors;
    Texture2D* m_batchTexture = nullptr;
    BlendFunc m_batchBlend;
    bool m_scissorEnabled = false;
    Rect m_scissorRect;
    bool m_ready = false;
    bool m_gl = true;
    unsigned m_outsideFramebuffer = 0;
    unsigned m_drawCalls = 0;
};

} // namespace engine
