/*
 * Shows a rectangle of a texture as one quad. The create functions build a sprite and pass it to
 * an init function, and these end in setSpriteFrame or setTextureRect. The texture must be in
 * place before setTextureRect runs, because that call sets the content size and has
 * updateTexCoords divide the rectangle by the texture's size. draw then only combines the stored
 * coordinates with the current size, colour and transform.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadColor.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

Sprite* Sprite::create()
{
    return engine::create<Sprite>();
}

Sprite* Sprite::create(const std::string& name)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(name)) {
        // Gives up the reference held since `new`; autorelease is reached only by a sprite that
        // was set up.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    // Unlike create(name), this does not fall back to a file.
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        logError("picture %s: no such frame", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return texture ? createWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize())) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithFile(const std::string& name)
{
    // Once a frame is found its result is final; the file is not tried after it.
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name))
        return initWithSpriteFrame(frame);
    Texture2D* texture = TextureCache::instance().addImage(name);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !Node::init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return texture && initWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture || !Node::init())
        return false;
    m_texture.reset(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    // The picture no longer comes from a frame, so getSpriteFrame must return null.
    m_frame = nullptr;
    m_texture.reset(texture);
    // A null texture leaves an empty rectangle and so a size of zero.
    setTextureRect(texture ? Rect(Vec2(0, 0), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
    setContentSize(rect.size);
    updateTexCoords();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame leaves the current picture as it is.
    if (!frame)
        return;
    // Keeps the frame alive through the steps below, whatever they release, until m_frame takes it
    // over.
    RefPtr<SpriteFrame> keep(frame);
    m_texture.reset(frame->getTexture());
    setTextureRect(frame->getRect());
    m_frame = keep;
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        logError("picture %s: no such frame", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares what is shown, not the frame object: another frame with the same texture and
    // rectangle also counts.
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

void Sprite::setFlippedY(bool flipped)
{
    m_flipY = flipped;
    updateTexCoords();
}

void Sprite::updateTexCoords()
{
    // The old coordinates stay, which does no harm because draw stops without a texture too.
    if (!m_texture)
        return;
    const Size size = m_texture->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // Texture rows run from the top of the picture; v grows downwards.
    m_u0 = m_rect.getMinX() / size.width;
    // A rectangle from x 64 to 128 in a texture 256 points wide gives u 0.25 to 0.5.
    m_u1 = m_rect.getMaxX() / size.width;
    m_v0 = m_rect.getMinY() / size.height;
    m_v1 = m_rect.getMaxY() / size.height;
    // Swapping v alone mirrors the picture and leaves the quad's place and size untouched. The
    // values are computed afresh above, so repeated calls do not flip it back.
    if (m_flipY)
        std::swap(m_v0, m_v1);
}

void Sprite::draw(Renderer& renderer, const Mat4& transform)
{
    if (!m_texture || getOpacity() == 0)
        return;
    // Takes the same blend function as drawQuad below, so the colour is premultiplied exactly when
    // the blending expects it.
    const QuadColor color(getColor(), getOpacity(), m_blend);
    const float w = getContentSize().width, h = getContentSize().height;
    QuadVertex q[4];
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    // Corners run bottom left, bottom right, top left, top right. The bottom pair takes m_v1, the
    // rectangle's lower edge, since v grows downwards.
    const float us[4] = {m_u0, m_u1, m_u0, m_u1}, vs[4] = {m_v1, m_v1, m_v0, m_v0};
    for (int i = 0; i < 4; ++i) {
        q[i].x = transform[0].x * xs[i] + transform[1].x * ys[i] + transform[3].x;
        q[i].y = transform[0].y * xs[i] + transform[1].y * ys[i] + transform[3].y;
        q[i].u = us[i];
        q[i].v = vs[i];
        color.apply(q[i]);
    }
    renderer.drawQuad(m_texture.get(), m_blend, q);
}

} // namespace engine
