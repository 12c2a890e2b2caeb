/*
 * Redirects a node's drawing into a texture and then has the subclass draw that texture as a mesh.
 * Initialisation fixes the cell count, window size and cell step and creates the frame buffer, so
 * it must succeed before any drawing. Each frame then needs beforeDraw, the node's own drawing and
 * afterDraw in that order, because the first pushes a render target that the last pops.
 */
#include "engine/grid/GridBase.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {
// Doubles from 1 until n fits: 800 gives 1024, 512 stays 512, and zero or less gives 1.
int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}
} // namespace

GridBase::GridBase() = default;
GridBase::~GridBase() = default;

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped)
{
    // Sizes below one cell are refused before rounding down, so the step division never meets a
    // zero.
    if (!texture || gridSize.width < 1 || gridSize.height < 1)
        return false;
    m_gridSize = Size(std::floor(gridSize.width), std::floor(gridSize.height));
    m_window = Director::instance().getWinSize();
    m_step = Vec2(m_window.width / m_gridSize.width, m_window.height / m_gridSize.height);
    m_flipped = flipped;
    m_frameBuffer = std::make_unique<FrameBuffer>(texture);
    // Runs last because the override may read the grid size, step, window and flip flag set above.
    calculateVertexPoints();
    return true;
}

bool GridBase::initWithSize(const Size& gridSize)
{
    const float scale = Director::instance().getContentScaleFactor();
    const Size win = Director::instance().getWinSize();
    auto texture = make_ref<Texture2D>();
    if (!texture->initWithPremultipliedPixels(nullptr, powerOfTwoAtLeast(static_cast<int>(win.width * scale)),
                                              powerOfTwoAtLeast(static_cast<int>(win.height * scale)), false))
        return false;
    return initWithSize(gridSize, texture.get(), false);
}

Texture2D* GridBase::getTexture() const
{
    return m_frameBuffer ? m_frameBuffer->getTexture() : nullptr;
}

void GridBase::beforeDraw(Renderer& renderer)
{
    const float scale = Director::instance().getContentScaleFactor();
    RenderTarget target;
    target.framebuffer = m_frameBuffer->getName();
    target.viewportWidth = static_cast<int>(std::lround(m_window.width * scale));
    target.viewportHeight = static_cast<int>(std::lround(m_window.height * scale));
    target.projection = glm::ortho(0.0f, m_window.width, 0.0f, m_window.height, -1024.0f, 1024.0f);
    target.pixelsPerPoint = Vec2(scale, scale);
    renderer.pushTarget(target);
    glClearColor(0, 0, 0, 0);
    // glClear obeys the scissor box, so the test is switched off to clear the whole texture and
    // then restored.
    const bool scissor = renderer.isScissorEnabled();
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void GridBase::afterDraw(Renderer& renderer, Node&, const Mat4&)
{
    // The target is popped first so that the mesh goes to the previous target and not into the
    // texture it samples.
    renderer.popTarget();
    blit(renderer);
}

} // namespace engine
