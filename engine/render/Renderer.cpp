/*
 * Gathers quads in client memory and draws them when the texture or blend function changes, the
 * batch is full, or the target, the scissor or the frame is about to change. Targets and scissors
 * are stacks whose pushes and pops flush first, so queued quads are drawn under the state they
 * were queued in. `beginFrame()` resets both stacks and the draw count, but a target may also be
 * pushed outside a frame. With GL off, batching and counting go on while flushes and state changes
 * issue no GL calls.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace engine {
namespace {
constexpr std::size_t kMaxQuads = 4096; // 16-bit indices reach 16384 corners
} // namespace

Renderer::Renderer()
    : m_textureColor(std::make_unique<GLProgram>(shaders::kVertex, shaders::kTextureColorFragment)),
      m_color(std::make_unique<GLProgram>(shaders::kVertex, shaders::kColorFragment))
{
    m_vertices.reserve(kMaxQuads * 4);
    m_indices.reserve(kMaxQuads * 6);
    // The indices depend only on a quad's position in the batch, so they are written once and each
    // draw uses the front part. Quad 1 gets 4, 5, 6 and 6, 5, 7: two triangles sharing a diagonal.
    for (std::size_t q = 0; q < kMaxQuads; ++q)
        for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
            m_indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
    m_targets.reserve(8);
    m_scissors.reserve(16);
}

Renderer::~Renderer() = default;

void Renderer::reload()
{
    m_textureColor->reload();
    m_color->reload();
    m_ready = true;
}

void Renderer::beginFrame(const RenderTarget& target)
{
    m_targets.clear();
    m_scissors.clear();
    m_targets.push_back(target);
    m_scissorEnabled = false;
    m_drawCalls = 0;
    if (!m_gl)
        return;
    // Building the programs waits for the first frame, or the first target pushed outside one,
    // that runs with GL on.
    if (!m_ready)
        reload();
    applyTarget(target);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void Renderer::endFrame()
{
    flush();
    m_targets.clear();
    m_scissors.clear();
    m_scissorEnabled = false;
    if (m_gl)
        glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const QuadVertex corners[4])
{
    drawQuads(texture, blend, corners, 1);
}

void Renderer::drawQuads(Texture2D* texture, const BlendFunc& blend, const QuadVertex* corners, std::size_t quads)
{
    // Must come before the two members are overwritten, because `flush()` draws the waiting quads
    // with the old pair.
    if (texture != m_batchTexture || !(blend == m_batchBlend))
        flush();
    m_batchTexture = texture;
    m_batchBlend = blend;
    while (quads > 0) {
        // Room is at least one, since a full batch is flushed at once. With 4000 quads waiting and
        // 200 arriving, 96 complete this batch and 104 start the next.
        const std::size_t room = kMaxQuads - m_vertices.size() / 4;
        const std::size_t take = quads < room ? quads : room;
        m_vertices.insert(m_vertices.end(), corners, corners + take * 4);
        corners += take * 4;
        quads -= take;
        if (m_vertices.size() / 4 == kMaxQuads)
            flush();
    }
}

void Renderer::flush()
{
    if (m_vertices.empty())
        return;
    if (!m_gl) {
        ++m_drawCalls;
        m_vertices.clear();
        return;
    }
    // A null texture means plain coloured quads, which use the program without a sampler.
    GLProgram& program = useShader(m_batchTexture ? Shader::TextureColor : Shader::Color);
    (void)program;
    if (m_batchTexture)
        glBindTexture(GL_TEXTURE_2D, m_batchTexture->getName());
    if (m_batchBlend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
    }
    // The attribute pointers address the vector itself. GL has read client arrays by the time
    // glDrawElements returns, so the vertices can be cleared straight after it.
    const auto* base = reinterpret_cast<const char*>(m_vertices.data());
    glEnableVertexAttribArray(GLProgram::kPosition);
    glEnableVertexAttribArray(GLProgram::kColor);
    glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), base);
    // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 for the shader.
    glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          base + offsetof(QuadVertex, r));
    if (m_batchTexture) {
        glEnableVertexAttribArray(GLProgram::kTexCoord);
        glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              base + offsetof(QuadVertex, u));
    } else {
        // Left enabled by a textured batch, this array would keep a pointer that is not set for
        // this draw.
        glDisableVertexAttribArray(GLProgram::kTexCoord);
    }
    // Four corners become six indices: 40 vertices are 10 quads and 60 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, m_indices.data());
    ++m_drawCalls;
    m_vertices.clear();
}

GLProgram& Renderer::getShader(Shader shader)
{
    return shader == Shader::TextureColor ? *m_textureColor : *m_color;
}

GLProgram& Renderer::useShader(Shader shader)
{
    GLProgram& program = getShader(shader);
    program.use();
    // The matrix comes from the top of the target stack, so the stack must not be empty here.
    program.setMvp(getTarget().projection);
    return program;
}

void Renderer::pushTarget(const RenderTarget& target)
{
    flush();
    // An empty stack means that no frame is running, so the framebuffer bound now is remembered
    // for the last `popTarget()` to restore.
    if (m_targets.empty() && m_gl) {
        if (!m_ready)
            reload();
        GLint current = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
        m_outsideFramebuffer = static_cast<unsigned>(current);
    }
    m_targets.push_back(target);
    applyTarget(target);
    // The scissor's pixel rectangle depends on the target's origin and scale, so it is worked out
    // again whenever the target changes.
    applyScissor();
}

void Renderer::popTarget()
{
    flush();
    if (!m_targets.empty())
        m_targets.pop_back();
    if (m_targets.empty()) {
        // A target pushed outside a frame: back to the host's framebuffer.
        if (m_gl)
            glBindFramebuffer(GL_FRAMEBUFFER, m_outsideFramebuffer);
        return;
    }
    applyTarget(m_targets.back());
    applyScissor();
}

void Renderer::applyTarget(const RenderTarget& target)
{
    if (!m_gl)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);
}

void Renderer::pushScissor(const Rect& worldRect)
{
    flush();
    // Saved even when no scissor is on, so that the matching pop can switch the test off again.
    m_scissors.push_back({m_scissorRect, m_scissorEnabled});
    m_scissorRect = m_scissorEnabled ? m_scissorRect.intersection(worldRect) : worldRect;
    m_scissorEnabled = true;
    applyScissor();
}

void Renderer::popScissor()
{
    flush();
    if (m_scissors.empty())
        return;
    // Back to exactly what was there before the push.
    m_scissorRect = m_scissors.back().rect;
    m_scissorEnabled = m_scissors.back().enabled;
    m_scissors.pop_back();
    applyScissor();
}

bool Renderer::isScissorEnabled() const
{
    return m_scissorEnabled;
}

void Renderer::applyScissor()
{
    if (!m_gl)
        return;
    if (!m_scissorEnabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const RenderTarget& t = getTarget();
    // Edges round outwards to whole pixels, with a little slack so that float noise does not add a
    // pixel: 10.4 to 20.2 becomes 10 to 21, while a right edge at 20.0005 stays at 20.
    const float x0 = std::floor(t.pixelOrigin.x + m_scissorRect.getMinX() * t.pixelsPerPoint.x + 0.001f);
    const float y0 = std::floor(t.pixelOrigin.y + m_scissorRect.getMinY() * t.pixelsPerPoint.y + 0.001f);
    const float x1 = std::ceil(t.pixelOrigin.x + m_scissorRect.getMaxX() * t.pixelsPerPoint.x - 0.001f);
    const float y1 = std::ceil(t.pixelOrigin.y + m_scissorRect.getMaxY() * t.pixelsPerPoint.y - 0.001f);
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one, which lets
    // nothing through.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(x1 - x0, 0.0f)),
              static_cast<GLsizei>(std::max(y1 - y0, 0.0f)));
}

} // namespace engine
