/*
 * Redirects the shared renderer into a framebuffer backed by a texture: `begin()` pushes a target
 * built from the picture's size, and `end()` flushes, reads the pixels back if they are to be
 * kept, and pops it. The flag that `begin()` sets and `end()` clears gates drawing, so outside
 * such a pair `clear()`, `visitNode()` and `end()` do nothing. `init()` must have succeeded first,
 * since it makes the framebuffer.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    return engine::create<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height)
{
    if (width <= 0 || height <= 0 || !Node::init())
        return false;
    const float scale = Director::instance().getContentScaleFactor();
    // Rounded to whole pixels: 101 points at a scale of 1.5 give 151.5, hence 152 pixels.
    const int pw = static_cast<int>(std::lround(width * scale)), ph = static_cast<int>(std::lround(height * scale));
    auto texture = make_ref<Texture2D>();
    if (!texture->initWithPremultipliedPixels(nullptr, pw, ph, false)) {
        logError("render texture %dx%d: cannot be made", width, height);
        return false;
    }
    m_points = Size(static_cast<float>(width), static_cast<float>(height));
    m_frameBuffer = std::make_unique<FrameBuffer>(texture.get());
    m_sprite.reset(Sprite::createWithTexture(texture.get()));
    if (!m_sprite)
        return false;
    m_sprite->setFlippedY(true); // framebuffer rows run from the bottom
    addChild(m_sprite.get());
    return true;
}

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

Texture2D* RenderTexture::getTexture() const
{
    return m_frameBuffer->getTexture();
}

void RenderTexture::begin()
{
    // A repeated `begin()` is ignored, which keeps one push to one pop: the first `end()` closes
    // the picture.
    if (m_drawing || !Director::instance().isDrawingEnabled())
        return;
    m_drawing = true;
    const float scale = Director::instance().getContentScaleFactor();
    RenderTarget target;
    target.framebuffer = m_frameBuffer->getName();
    target.viewportWidth = getTexture()->getPixelsWide();
    target.viewportHeight = getTexture()->getPixelsHigh();
    // The projection is in points and the viewport in pixels, so nodes keep their usual
    // coordinates at any content scale.
    target.projection = glm::ortho(0.0f, m_points.width, 0.0f, m_points.height, -1024.0f, 1024.0f);
    target.pixelsPerPoint = Vec2(scale, scale);
    Director::instance().getRenderer().pushTarget(target);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    if (!m_drawing)
        return;
    Renderer& renderer = Director::instance().getRenderer();
    // Quads queued earlier must be drawn before the clear, or they would appear on top of it.
    renderer.flush();
    // glClear obeys the scissor test, so the test is lifted for the clear and put back afterwards.
    const bool scissor = renderer.isScissorEnabled();
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    // Premultiplied, like the pixels drawn here: red 1 at alpha 0.5 is stored as 0.5, 0, 0, 0.5.
    glClearColor(r * a, g * a, b * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void RenderTexture::visitNode(Node* node)
{
    if (m_drawing && node)
        node->visit(Director::instance().getRenderer(), Mat4(1.0f));
}

void RenderTexture::end()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    Renderer& renderer = Director::instance().getRenderer();
    // The read-back has to follow this flush, to include the last quads, and precede the pop,
    // while this framebuffer is still bound.
    renderer.flush();
    if (m_keepContent) {
        Texture2D* texture = getTexture();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() *
                                         4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, texture->getPixelsWide(), texture->getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        texture->keepPixelsForReload(std::move(pixels));
    }
    renderer.popTarget();
}

} // namespace engine
